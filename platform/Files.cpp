/*
 * Classifies names with stat and reads regular files whole, up to a limit. Errors are positive
 * from FileKindError and in FileBytes, but negated from OpenRegularFile and ReadFully, whose other
 * results are a descriptor or a byte count. ReadFileBytes builds on both and closes the descriptor
 * itself.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/FileErrors.h"

bool FileExists(const std::string& name) {
  return FileKindError(name) == 0;
}

bool NameExists(const std::string& name) {
  // Other failures, such as EACCES on a folder, count as existing; a dangling link does not, since
  // stat follows links.
  return FileKindError(name) != ENOENT;
}

int FileKindError(const std::string& name) {
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return errno;
  if (S_ISREG(info.st_mode)) return 0;
  return S_ISDIR(info.st_mode) ? EISDIR : kNotARegularFile;
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int OpenRegularFile(const std::string& name, int access_flags) {
  // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; the kind is then checked on
  // the descriptor, so a renamed file cannot slip in between.
  const int fd = ::open(name.c_str(), access_flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -errno;
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    error = kNotARegularFile;
  }
  if (error != 0) {
    ::close(fd);
    return -error;
  }
  return fd;
}

long ReadFully(int fd, std::uint8_t* buffer, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, buffer + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -errno;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<long>(got);
}

FileBytes ReadFileBytes(const std::string& name, std::size_t limit) {
  FileBytes result;
  const int fd = OpenRegularFile(name, O_RDONLY);
  if (fd < 0) {
    result.error = -fd;
    return result;
  }
  result.opened = true;
  // The size is a hint only (a file may grow while it is read, or be a /proc file that says 0):
  // the reading itself is what is bounded.
  struct stat info {};
  const std::size_t expected =
      ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  // The extra byte tells a full file from a longer one: with limit 10, an 11th byte proves it too
  // long.
  result.bytes.resize(std::min(expected, limit) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == result.bytes.size()) {
      if (got > limit) break;
      // With limit 10000 and a size hint of 0 the buffer grows from 1 to 4098 to 10001 bytes.
      result.bytes.resize(std::min(limit + 1, got * 2 + 4096));
    }
    const long n = ReadFully(fd, result.bytes.data() + got, result.bytes.size() - got);
    if (n < 0) {
      result.error = static_cast<int>(-n);
      break;
    }
    got += static_cast<std::size_t>(n);
    if (got < result.bytes.size()) break;  // the end of the file
  }
  ::close(fd);
  if (got > limit) {
    // A file too long still yields its first limit bytes, along with the error.
    got = limit;
    result.error = kFileTooLong;
  }
  result.bytes.resize(got);
  return result;
}
