#include "platform/IniFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// ---- the file as lines

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
  std::string content;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return ReadResult::Failed;

  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::size_t stop = end;
    if (stop > start && content[stop - 1] == '\r') --stop;
    lines.emplace_back(content, start, stop - start);
    start = end + 1;
  }
  return ReadResult::Read;
}

bool WriteAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes content to a fresh file beside path and renames it over path.
bool ReplaceFile(const std::string& path, const std::string& content) {
  std::string temp;
  int fd = -1;
  // A unique name: other processes may be writing the same file at the same time.
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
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

// The section a "[Name]" line opens.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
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
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  const std::size_t eq = trimmed.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return Entry{Trim(trimmed.substr(0, eq)), Trim(trimmed.substr(eq + 1))};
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
  std::vector<std::string> lines;
  if (ReadLines(file_name_, lines) != ReadResult::Read) return Default;
  const Location at = Find(lines, Section, Ident);
  if (!at.key_found) return Default;
  return std::string(CutToLength(EntryOf(lines[at.line])->value));
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSectionValues(
    const std::string& Section) const {
  std::vector<std::pair<std::string, std::string>> values;
  std::vector<std::string> lines;
  if (ReadLines(file_name_, lines) != ReadResult::Read) return values;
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
  std::vector<std::string> lines;
  // A file that is there but cannot be read is not overwritten: its other values would go.
  bool ok = ReadLines(file_name_, lines) != ReadResult::Failed;
  if (ok) {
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
    ok = ReplaceFile(file_name_, content);
  }
  if (!ok) throw EIniFileException(file_name_ + " に書き込めません");
}
