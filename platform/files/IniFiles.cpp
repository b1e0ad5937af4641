#include "platform/files/IniFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "platform/files/FileErrors.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/services/ProgramName.h"

namespace {

// ---- the file as lines

// One line: its text, and the line end that closed it ("\r\n", "\n", or none for a last line
// without one), kept so that a rewrite changes no byte of the lines it does not change.
struct Line {
  std::string text;
  std::string end;
};

// Text the reader can take: no NUL and no UTF-16 byte-order mark (a UTF-16 file has NULs too,
// unless it is all non-Latin text). Such a file is neither read nor rewritten.
bool IsText(const FileBytes& file) {
  const auto& b = file.bytes;
  if (b.size() >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
    return false;
  }
  return std::find(b.begin(), b.end(), 0) == b.end();
}

std::vector<Line> SplitLines(const FileBytes& file) {
  const std::string_view content(reinterpret_cast<const char*>(file.bytes.data()),
                                 file.bytes.size());
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(Line{std::string(content.substr(start)), ""});
      break;
    }
    const bool crlf = end > start && content[end - 1] == '\r';
    lines.push_back(Line{std::string(content.substr(start, end - start - (crlf ? 1 : 0))),
                         crlf ? "\r\n" : "\n"});
    start = end + 1;
  }
  return lines;
}

// The line end new lines take: the one the file's first line end uses, CR LF for a new file.
std::string LineEndOf(const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    if (!line.end.empty()) return line.end;
  }
  return "\r\n";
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
Location Find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  Location at;
  at.line = lines.size();
  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    const auto name = SectionOf(lines[i].text);
    if (name && SameName(*name, section)) break;
  }
  if (i == lines.size()) return at;
  at.section_found = true;
  // A new key goes after the section's last line that is not blank.
  at.line = ++i;
  for (; i < lines.size() && !SectionOf(lines[i].text); ++i) {
    const auto entry = EntryOf(lines[i].text);
    if (entry && SameName(entry->key, key)) {
      at.key_found = true;
      at.line = i;
      return at;
    }
    if (!Trim(lines[i].text).empty()) at.line = i + 1;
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

FileBytes TIniFile::ReadText() const {
  FileBytes file = ReadFileBytes(file_name_, MaxFileBytes);
  if (file.error == 0 && !IsText(file)) file.error = kNotText;
  if (file.error != 0 && file.error != ENOENT) ReportUnreadable(file.error);
  return file;
}

void TIniFile::ReportUnreadable(int error) const {
  // The file is read at every start of a race and more: it is said once.
  static std::set<std::string> reported;
  if (!reported.insert(file_name_).second) return;
  const std::string why = error == kFileTooLong
                              ? "it is longer than " + std::to_string(MaxFileBytes) + " bytes"
                          : error == kNotText ? "it is no text file (UTF-16, or a NUL in it)"
                          : error == kNotARegularFile ? "it is no ordinary file"
                                                      : std::strerror(error);
  std::fprintf(stderr, "%s: %s cannot be read: %s; its settings are not used\n", ProgramName(),
               file_name_.c_str(), why.c_str());
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) const {
  const FileBytes file = ReadText();
  if (file.error != 0) return Default;
  const std::vector<Line> lines = SplitLines(file);
  const Location at = Find(lines, Section, Ident);
  if (!at.key_found) return Default;
  return std::string(CutToLength(EntryOf(lines[at.line].text)->value));
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSectionValues(
    const std::string& Section) const {
  std::vector<std::pair<std::string, std::string>> values;
  const FileBytes file = ReadText();
  if (file.error != 0) return values;
  const std::vector<Line> lines = SplitLines(file);
  const auto opens = [&](std::size_t i) {
    const auto name = SectionOf(lines[i].text);
    return name && SameName(*name, Section);
  };
  std::size_t i = 0;
  while (i < lines.size() && !opens(i)) ++i;
  for (++i; i < lines.size() && !SectionOf(lines[i].text); ++i) {
    if (const auto entry = EntryOf(lines[i].text)) {
      values.emplace_back(std::string(entry->key), std::string(CutToLength(entry->value)));
    }
  }
  return values;
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident,
                           const std::string& Value) {
  // Read and rewritten under the writer's lock, so a value another program wrote meanwhile
  // stays. A file that is there but cannot be read is not overwritten: its other values would go.
  int unreadable = 0;
  std::string obstacle;
  const int error = UpdateFileBytes(
      file_name_, MaxFileBytes,
      [&](const FileBytes& file) {
        if (file.error != 0 && file.error != ENOENT) unreadable = file.error;
        if (file.error == 0 && !IsText(file)) unreadable = kNotText;
        if (unreadable != 0) return std::optional<std::string>();
        std::vector<Line> lines = SplitLines(file);
        const std::string end = LineEndOf(lines);
        const Location at = Find(lines, Section, Ident);
        std::string text = Ident + "=" + Value;
        if (at.key_found) {
          lines[at.line].text = std::move(text);
        } else {
          std::vector<Line> added;
          if (!at.section_found) added.push_back(Line{"[" + Section + "]", end});
          added.push_back(Line{std::move(text), end});
          // A last line without its line end gets one before anything goes after it.
          if (at.line > 0 && lines[at.line - 1].end.empty()) lines[at.line - 1].end = end;
          lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at.line), added.begin(),
                       added.end());
        }
        std::string content;
        for (const Line& line : lines) content += line.text + line.end;
        return std::optional<std::string>(std::move(content));
      },
      &obstacle);
  if (error != 0 || unreadable != 0) {
    throw EIniFileException(Format(Tr("%s に書き込めません"), {file_name_}) + "\r\n" +
                            WriteFailureReason(error != 0 ? error : unreadable, obstacle));
  }
}
