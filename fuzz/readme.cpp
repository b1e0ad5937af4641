// Any bytes as "Readme.txt", read line by line as the readme dialog reads it and converted from
// Shift-JIS: every line is valid UTF-8 without a line end, the lines never hold more bytes than
// the file, and a file beyond the reader's bound (chosen by the first byte) ends in a read
// error after the lines before the bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/InOutError.h"
#include "app/TextFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/text/ShiftJis.h"

namespace {
bool IsUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80       ? 1
                               : lead >> 5 == 6  ? 2
                               : lead >> 4 == 14 ? 3
                               : lead >> 3 == 30 ? 4
                                                 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile file;
  file.Fill(data, size);
  const std::size_t limit = size > 0 && data[0] % 2 == 1 ? size / 2 : size;
  std::size_t taken = 0;
  bool failed = false;
  try {
    TextFile readme(file.path(), limit);
    std::string line;
    while (!readme.Eof()) {
      readme.ReadLine(line);
      Require(line.find_first_of("\r\n") == std::string::npos);
      taken += line.size() + 1;
      const std::string shown = ShiftJisToUtf8(line);
      Require(IsUtf8(shown));
    }
    readme.Close();
  } catch (const EInOutError&) {
    failed = true;
  }
  Require(failed == (limit < size));
  Require(taken <= limit + 1);
  return 0;
}
