#include "app/TextFile.h"

#include <cerrno>

#include "app/InOutError.h"

namespace {
std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

TextFile::TextFile(const std::string& path) : path_(path) {
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) Fail("を開けません", errno);
}

TextFile::~TextFile() {
  if (file_) std::fclose(file_);
}

void TextFile::Fail(const char* action, int error_number) {
  const int code = error_number == ENOENT ? 2 : error_number;
  throw EInOutError(code, FileNameOf(path_), action, ReasonForErrno(error_number));
}

bool TextFile::Eof() {
  const int c = std::fgetc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) Fail("を読み込めません", errno ? errno : EIO);
    return true;
  }
  std::ungetc(c, file_);
  return false;
}

void TextFile::ReadLine(std::string& line) {
  line.clear();
  for (;;) {
    const int c = std::fgetc(file_);
    if (c == EOF) {
      if (std::ferror(file_)) Fail("を読み込めません", errno ? errno : EIO);
      return;
    }
    if (c == '\n') return;
    if (c == '\r') {
      const int next = std::fgetc(file_);
      if (next != '\n' && next != EOF) std::ungetc(next, file_);
      return;
    }
    line.push_back(static_cast<char>(c));
  }
}

void TextFile::Close() {
  std::FILE* file = file_;
  file_ = nullptr;
  if (std::fclose(file) != 0) Fail("を閉じられません", errno);
}
