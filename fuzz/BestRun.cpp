// The run-file reader on any bytes: it stays inside the data, and whatever it accepts is a whole
// run whose encoding gives back exactly the bytes read.
#include <algorithm>
#include <cstdint>

#include "app/BestRunFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  BestRun run;
  if (DecodeBestRun(data, size, run) != RunFileProblem::None) return 0;
  if (!IsWholeRun(run)) __builtin_trap();
  const std::vector<std::uint8_t> again = EncodeBestRun(run);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
  return 0;
}
