#include "platform/IniFiles.h"

#include <cerrno>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/FileWriter.h"
#include "platform/Files.h"

namespace {

// ---- the file as lines

std::vector<std::string> SplitLines(const FileBytes& file) {
  const std::string_view content(reinterpret_cast<const char*>(file.bytes.data()),
                                 file.bytes.size());
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::size_t stop = end;
    if (stop > start && content[stop - 1] == '\r') --stop;
    lines.emplace_back(content.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

// ---- what a line says

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A UTF-8 byte-order mark, which an editor may put before the first line; the line is read
// without it, and a rewrite keeps it.
std::string_view WithoutByteOrderMark(std::string_view line) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (line.substr(0, kMark.size()) == kMark) line.remove_prefix(kMark.size());
  return line;
}

// A value enclosed in a pair of double or single quotes is read without them.
std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The section a "[Name]" line opens.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(WithoutByteOrderMark(line));
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  return Trim(line.substr(0, line.find(']')));
}

struct Entry {
  std::string_view key;
  std::string_view value;
};

// The key and value of a "Key=Value" line; comments (";...") are none.
std::optional<Entry> EntryOf(std::string_view line) {
  const std::string_view trimmed = Trim(WithoutByteOrderMark(line));
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  const std::size_t eq = trimmed.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return Entry{Trim(trimmed.substr(0, eq)), Unquoted(Trim(trimmed.substr(eq + 1)))};
}

// Where the key stands in the section, or where it would be added.
struct Location {
  bool section_found = false;
  bool key_found = false;
  std::size_t line = 0;  // the key's line, or the line before which it goes
};

// The first section of that name is the one read and written.
Location Find(const std::vector<std::string>& lines, std::string_view section,
              std::string_view key) {
  Location at;
  at.line = lines.size();
  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    const auto name = SectionOf(lines[i]);
    if (name && SameName(*name, section)) break;
  }
  if (i == lines.size()) return at;
  at.section_found = true;
  // A new key goes after the section's last line that is not blank.
  at.line = ++i;
  for (; i < lines.size() && !SectionOf(lines[i]); ++i) {
    const auto entry = EntryOf(lines[i]);
    if (entry && SameName(entry->key, key)) {
      at.key_found = true;
      at.line = i;
      return at;
    }
    if (!Trim(lines[i]).empty()) at.line = i + 1;
  }
  return at;
}

std::string_view CutToLength(std::string_view value) {
  if (value.size() <= TIniFile::MaxValueLength) return value;
  std::size_t end = TIniFile::MaxValueLength;
  // Back over continuation bytes to the start of the character that does not fit.
  while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
  return value.substr(0, end);
}

}  // namespace

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) const {
  const FileBytes file = ReadFileBytes(file_name_, MaxFileBytes);
  if (file.error != 0) return Default;
  const std::vector<std::string> lines = SplitLines(file);
  const Location at = Find(lines, Section, Ident);
  if (!at.key_found) return Default;
  return std::string(CutToLength(EntryOf(lines[at.line])->value));
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSectionValues(
    const std::string& Section) const {
  std::vector<std::pair<std::string, std::string>> values;
  const FileBytes file = ReadFileBytes(file_name_, MaxFileBytes);
  if (file.error != 0) return values;
  const std::vector<std::string> lines = SplitLines(file);
  std::size_t i = 0;
  while (i < lines.size() && !(SectionOf(lines[i]) && SameName(*SectionOf(lines[i]), Section))) ++i;
  for (++i; i < lines.size() && !SectionOf(lines[i]); ++i) {
    if (const auto entry = EntryOf(lines[i])) {
      values.emplace_back(std::string(entry->key), std::string(CutToLength(entry->value)));
    }
  }
  return values;
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident,
                           const std::string& Value) {
  // Read and rewritten under the writer's lock, so a value another program wrote meanwhile
  // stays. A file that is there but cannot be read is not overwritten: its other values would go.
  bool readable = true;
  const int error = UpdateFileBytes(file_name_, MaxFileBytes, [&](const FileBytes& file) {
    readable = file.error == 0 || file.error == ENOENT;
    if (!readable) return std::optional<std::string>();
    std::vector<std::string> lines = SplitLines(file);
    const Location at = Find(lines, Section, Ident);
    std::string line = Ident + "=" + Value;
    if (at.key_found) {
      lines[at.line] = std::move(line);
    } else if (at.section_found) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at.line), std::move(line));
    } else {
      lines.push_back("[" + Section + "]");
      lines.push_back(std::move(line));
    }
    std::string content;
    for (const std::string& l : lines) content += l + "\n";
    return std::optional<std::string>(std::move(content));
  });
  if (error != 0 || !readable) throw EIniFileException(file_name_ + " に書き込めません");
}
