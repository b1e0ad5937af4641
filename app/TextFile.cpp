/*
 * Serves a file's lines from memory. The constructor throws if the file cannot be opened, but only
 * stores a later read error; Eof and ReadLine raise it once the bytes before it are used up.
 */
#include "app/TextFile.h"

#include <algorithm>
#include <cerrno>

#include "app/InOutError.h"
#include "platform/files/Files.h"
#include "platform/text/Language.h"

namespace {
const char* const kRead = N_("を読み込めません");
}  // namespace

TextFile::TextFile(const std::string& path, std::size_t limit) : path_(path) {
  FileBytes file = ReadFileBytes(path, limit);
  if (!file.opened) Fail(N_("を開けません"), file.error);
  bytes_ = std::move(file.bytes);
  read_error_ = file.error;
}

void TextFile::Fail(const char* action, int error_number) {
  // Only the code is mapped; the reason text still comes from the original errno.
  const int code = error_number == ENOENT ? 2 : error_number;
  throw EInOutError(code, BaseName(path_), action, ReasonForReadErrno(error_number));
}

bool TextFile::Eof() {
  if (position_ < bytes_.size()) return false;
  if (read_error_ != 0) Fail(kRead, read_error_);
  return true;
}

void TextFile::ReadLine(std::string& line) {
  const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(position_);
  const auto end =
      std::find_if(begin, bytes_.end(), [](std::uint8_t c) { return c == '\n' || c == '\r'; });
  // A line cut off by a failure is not given as if it were whole.
  if (end == bytes_.end() && read_error_ != 0) Fail(kRead, read_error_);
  line.assign(begin, end);
  // Stops on the line end, which is then skipped: "a\r\n" moves the position from 0 to 1, then to
  // 3.
  position_ = static_cast<std::size_t>(end - bytes_.begin());
  if (position_ < bytes_.size()) {
    const bool crlf =
        bytes_[position_] == '\r' && position_ + 1 < bytes_.size() && bytes_[position_ + 1] == '\n';
    position_ += crlf ? 2 : 1;
  }
}

void TextFile::Close() {
  bytes_.clear();
  // clear alone would keep the memory allocated.
  bytes_.shrink_to_fit();
}
