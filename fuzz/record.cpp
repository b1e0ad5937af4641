// Any bytes as "BestTime.dat": the reader gives the first twelve bytes as three little-endian
// integers or reports the file as too short, and storing a time keeps whichever of the two is
// better, which the file then holds.
#include <cstddef>
#include <cstdint>

#include "app/BestTimeFile.h"
#include "app/InOutError.h"
#include "fuzz/FuzzSupport.h"
#include "platform/files/InPlaceTrailer.h"
#include "platform/files/LittleEndian.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile file;
  file.Fill(data, size);
  // What a write cut short left names the bytes that count; otherwise they are the file's own.
  const ByteRange range = HeldRange(data, size);
  const std::uint8_t* record = data + range.At;
  const bool whole = range.Length >= 12;
  BestTime stored;
  if (whole) {
    stored = BestTime{static_cast<std::int32_t>(LoadLE32(record)),
                      static_cast<std::int32_t>(LoadLE32(record + 4)),
                      static_cast<std::int32_t>(LoadLE32(record + 8))};
  }
  try {
    const BestTime read = ReadBestTime(file.path());
    Require(whole && read == stored);
  } catch (const EInOutError&) {
    Require(!whole);
  }
  // A time from the middle of the range, so that either side may be the better one.
  const BestTime candidate{0, 30, 0};
  const BestTime held = StoreBestTimeIfBetter(file.path(), candidate);
  Require(held == (whole && !IsBetter(candidate, stored) ? stored : candidate));
  Require(ReadBestTime(file.path()) == held);
  return 0;
}
