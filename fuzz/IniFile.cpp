// Any bytes as the INI file, through every reading the program does: each "Key=Value" line of a
// section reads back through ReadString as the first line of that key (names in any case),
// cut to the longest value, and a section named in the file reads the same way as "Bounds".
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/files/IniFiles.h"

namespace {
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

void CheckSection(const TIniFile& ini, const std::string& section) {
  const auto values = ini.ReadSectionValues(section);
  for (std::size_t i = 0; i < values.size(); ++i) {
    Require(values[i].second.size() <= TIniFile::MaxValueLength);
    bool first = true;
    for (std::size_t k = 0; k < i; ++k)
      first = first && !SameName(values[k].first, values[i].first);
    if (first) Require(ini.ReadString(section, values[i].first, "\x01") == values[i].second);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile file;
  file.Fill(data, size);
  const TIniFile ini(file.path());
  CheckSection(ini, "Bounds");
  // The first "[Name]" of the input, whatever it is called.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t open = text.find('[');
  const std::size_t close = text.find(']', open);
  if (open != std::string::npos && close != std::string::npos) {
    CheckSection(ini, text.substr(open + 1, close - open - 1));
  }
  return 0;
}
