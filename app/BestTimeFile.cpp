#include "app/BestTimeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "app/InOutError.h"
#include "platform/LittleEndian.h"

namespace {
// I/O error codes of the runtime: file not found, read beyond the end, write failure.
constexpr int kFileNotFound = 2;
constexpr int kReadBeyondEnd = 100;
constexpr int kDiskWriteError = 101;

const char* const kOpen = "を開けません";
const char* const kRead = "を読み込めません";
const char* const kWrite = "に書き込めません";

int CodeFor(int error_number, int fallback) {
  return error_number == ENOENT ? kFileNotFound : fallback;
}

// A descriptor closed on every way out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

BestTime ReadBestTime(const std::string& path) {
  const std::string name = FileNameOf(path);
  Fd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  if (fd.get() < 0) {
    const int e = errno;
    throw EInOutError(CodeFor(e, e), name, kOpen, ReasonForErrno(e));
  }
  unsigned char bytes[12];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::read(fd.get(), bytes + got, sizeof bytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      throw EInOutError(e, name, kRead, ReasonForErrno(e));
    }
    if (n == 0) {
      throw EInOutError(kReadBeyondEnd, name, kRead,
                        "ファイルが短すぎます（12 バイト必要なところ " + std::to_string(got) +
                            " バイトしかありません）。");
    }
    got += static_cast<std::size_t>(n);
  }
  if (!fd.Close()) {
    const int e = errno;
    throw EInOutError(e, name, kRead, ReasonForErrno(e));
  }
  return BestTime{static_cast<std::int32_t>(LoadLE32(bytes)),
                  static_cast<std::int32_t>(LoadLE32(bytes + 4)),
                  static_cast<std::int32_t>(LoadLE32(bytes + 8))};
}

void WriteBestTime(const std::string& path, const BestTime& time) {
  const std::string name = FileNameOf(path);
  auto fail = [&](int e) {
    throw EInOutError(CodeFor(e, kDiskWriteError), name, kWrite, ReasonForErrno(e));
  };

  // A write-protected record stays as it is, as when the file itself is opened for writing.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) fail(errno);

  unsigned char bytes[12];
  StoreLE32(bytes, static_cast<std::uint32_t>(time.Min));
  StoreLE32(bytes + 4, static_cast<std::uint32_t>(time.Sec));
  StoreLE32(bytes + 8, static_cast<std::uint32_t>(time.Cent));

  const std::string temp = path + ".tmp";
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) fail(errno);
  if (!WriteAll(fd.get(), bytes, sizeof bytes) || ::fsync(fd.get()) != 0) {
    const int e = errno;
    fd.Close();
    ::unlink(temp.c_str());
    fail(e);
  }
  if (!fd.Close()) {
    const int e = errno;
    ::unlink(temp.c_str());
    fail(e);
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    fail(e);
  }
  // The rename itself reaches the disk with the directory.
  Fd dir(::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}
