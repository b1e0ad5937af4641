// The map decoder on any bytes: it stays inside the data, and a map it fills completely comes
// back unchanged through the encoder.
#include <cstdint>
#include <memory>

#include "engine/MapFile.h"
#include "tools/lib/MapEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto map = std::make_unique<TTileMap>();
  static auto again = std::make_unique<TTileMap>();
  map->fill(0);
  const int written = DecodeMapRuns(data, size, *map);
  if (written < 0 || written > kMapCells) __builtin_trap();
  if (written == kMapCells) {
    const auto bytes = EncodeMapRuns(*map);
    again->fill(1);
    if (DecodeMapRuns(bytes.data(), bytes.size(), *again) != kMapCells || *again != *map) {
      __builtin_trap();
    }
  }
  return 0;
}
