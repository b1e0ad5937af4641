// Any bytes as a file the game keeps: the trailer a write cut short may leave is found only when
// whole, the range taken lies inside the file, and the file reader takes exactly those bytes.
#include <algorithm>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/files/Files.h"
#include "platform/files/InPlaceTrailer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile file;
  const ByteRange range = HeldRange(data, size);
  Require(range.At <= size && range.Length <= size - range.At);
  file.Fill(data, size);
  const FileBytes read = ReadFileBytes(file.path(), size);
  Require(read.error == 0 && read.bytes.size() == range.Length);
  Require(std::equal(read.bytes.begin(), read.bytes.end(), data + range.At));
  Require(read.unfinished ==
          (range != ByteRange{0, size} ||
           (size >= kTrailerSize && DecodeTrailer(data + size - kTrailerSize, size).has_value())));
  return 0;
}
