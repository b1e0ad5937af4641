// The table-of-runs reader on any bytes: it stays inside the text, and what it reads is written
// back, bounded, as a table that reads the same: the runs kept and every damaged line.
#include <cstdint>
#include <string_view>

#include "app/RunTable.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const RunTable table = ParseRunTable(std::string_view(reinterpret_cast<const char*>(data), size));
  Require(table.DamagedLines <= size + 1);
  const std::vector<RunEntry> kept = BoundRuns(table.Runs);
  const RunTable again = ParseRunTable(EncodeRunTable(kept, table.Damaged));
  Require(again.Runs == kept && again.Damaged == table.Damaged);
  return 0;
}
