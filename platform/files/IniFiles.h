// The INI-file object: string values by section and key in a text file of "[Section]" and
// "Key=Value" lines.
//
// Every call reads the file anew, so several objects on one file never disagree. Reading takes
// at most MaxFileBytes and never waits for a FIFO or device in the file's place: such a file
// reads as unreadable. A write goes through the safe file writer (platform/files/FileWriter.h): a
// crash leaves the old file or the new one, never half of one; links, mode and owner stay; a
// write-protected file is refused; unchanged content is not written again. A rewrite changes no
// byte of the lines it leaves, keeps their line ends, and gives new lines the file's own (CR LF in
// a new file, as the system's INI writer writes them); a file that is no text (UTF-16, a NUL in
// it) is neither read nor rewritten. Section and key names
// match whatever their ASCII case; values are stored exactly as given and read back without their
// surrounding blanks. Lines the object does not understand (comments, say) are kept.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/Files.h"
#include "platform/services/Types.h"

// A failed write; the text names the file and, on the next line, the reason:
// "<path> に書き込めません\r\n<reason>".
class EIniFileException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TIniFile : public TObject {
 public:
  // The longest value ReadString returns, in bytes.
  static constexpr std::size_t MaxValueLength = 1023;
  // The longest file read; a longer one counts as unreadable.
  static constexpr std::size_t MaxFileBytes = 1 << 20;

  explicit TIniFile(std::string FileName) : file_name_(std::move(FileName)) {}
  const std::string& FileName() const { return file_name_; }

  // The value, or Default when the file, the section or the key is missing or the file cannot
  // be read. A longer value is cut to MaxValueLength bytes, before a partial UTF-8 character.
  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default) const;
  // Every "Key=Value" line of the section, in file order, each as written; empty when the file
  // or the section is missing or the file cannot be read.
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(
      const std::string& Section) const;
  // Sets the value, creating the file, the section or the key as needed and keeping every
  // other line. Raises EIniFileException when the file cannot be read or written.
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);

 private:
  // The file's bytes; a file that is there but cannot be read (too long, no text, no ordinary
  // file, not readable) is said on stderr, once per file.
  FileBytes ReadText() const;
  void ReportUnreadable(int error) const;

  std::string file_name_;
};
