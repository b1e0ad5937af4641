// The course.tmx reader on any bytes: it stays inside the data and its bound, and a map it reads
// whole comes back unchanged through the writer of the tools.
#include <cstdint>
#include <memory>

#include "app/TmxMap.h"
#include "fuzz/FuzzSupport.h"
#include "tools/lib/TmxWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto map = std::make_unique<TTileMap>();
  static auto again = std::make_unique<TTileMap>();
  if (!ReadTmxMap(data, size, *map).empty()) return 0;
  for (const std::int32_t cell : *map) Require(cell >= 0 && cell < 0x10000000);
  const std::string text = WriteTmx(*map, TmxLayerForm::Csv, 5, 25);
  again->fill(-1);
  Require(
      ReadTmxMap(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), *again).empty());
  Require(*again == *map);
  return 0;
}
