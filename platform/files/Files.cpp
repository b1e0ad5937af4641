/*
 * Opens ordinary files and reads them whole, taking from a file that ends in a valid trailer just
 * the range that trailer selects. ReadFileBytes opens with OpenRegularFile and hands the
 * descriptor to ReadOpenFile, which asks HeldRangeOf where the held bytes lie and then reads
 * either to the end or that range alone. Helpers that return a count or descriptor report failure
 * as minus the error number, the others as a positive one, and both end up in FileBytes::error.
 * HeldRangeOf probes with pread, so the descriptor's offset is still the caller's when the reading
 * starts.
 */
#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/Crc32.h"
#include "platform/files/FileErrors.h"

bool FileExists(const std::string& name) {
  return FileKindError(name) == 0;
}

bool NameExists(const std::string& name) {
  // A failure other than ENOENT, such as EACCES on a parent folder, counts as existing too.
  return FileKindError(name) != ENOENT;
}

int FileKindError(const std::string& name) {
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return errno;
  if (S_ISREG(info.st_mode)) return 0;
  return S_ISDIR(info.st_mode) ? EISDIR : kNotARegularFile;
}

std::string BaseName(const std::string& path) {
  // A path that ends in a slash gives an empty string.
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsWriteProtected(const struct stat& info) {
  // The mask covers the write bits of owner, group and others: 0444 & 0222 is 0, while 0644 leaves
  // 0200.
  return (info.st_mode & 0222) == 0;
}

int OpenRegularFile(const std::string& name, int access_flags) {
  const int fd = ::open(name.c_str(), access_flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -errno;
  struct stat info {};
  int error = 0;
  // The checks ask the descriptor, not the name, so they hold for the very file opened even if the
  // name is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    error = kNotARegularFile;
  } else if ((access_flags & O_ACCMODE) != O_RDONLY && IsWriteProtected(info)) {
    error = EACCES;
  }
  // The error was saved before the close, which may change errno.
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

namespace {

// Reads `size` bytes at `offset`; the number read, short only at the file's end, or minus the
// error number.
long ReadAt(int fd, std::uint8_t* buffer, std::size_t size, std::uint64_t offset) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, buffer + got, size - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -errno;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<long>(got);
}

// The checksum of a range, read in pieces so that no range costs more memory than one piece.
int RangeCrc(int fd, const ByteRange& range, std::uint32_t& crc) {
  std::vector<std::uint8_t> piece(std::min<std::uint64_t>(range.Length, 1 << 16));
  std::uint32_t state = 0;
  // A range of 150000 bytes goes through in pieces of 65536, 65536 and 18928, each continuing the
  // checksum of the one before; an empty range gives 0.
  for (std::uint64_t done = 0; done < range.Length;) {
    const std::size_t size =
        static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), range.Length - done));
    const long n = ReadAt(fd, piece.data(), size, range.At + done);
    if (n < 0) return static_cast<int>(-n);
    if (static_cast<std::size_t>(n) != size) return EIO;  // shorter than it was a moment ago
    state = Crc32Continue(state, piece.data(), size);
    done += size;
  }
  crc = state;
  return 0;
}

// The whole file from where its offset stands. The size is a hint only (a file may grow while
// it is read, or be a /proc file that says 0): the reading itself is what is bounded.
void ReadToEnd(int fd, std::size_t limit, std::uint64_t expected_size, FileBytes& result) {
  const std::size_t expected =
      static_cast<std::size_t>(std::min<std::uint64_t>(expected_size, limit));
  // The spare byte lets a correct hint finish in one pass: a 5-byte file leaves a 6-byte buffer
  // unfilled, which shows the end without growing it.
  result.bytes.resize(expected + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == result.bytes.size()) {
      if (got > limit) break;
      // Growth stops at limit + 1, since one byte too many is enough to tell a longer file from
      // one of exactly the limit. With a limit of 10, a 12-byte file fills 11 bytes and is then
      // cut to 10 and marked too long.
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
  if (got > limit) {
    got = limit;
    result.error = kFileTooLong;
  }
  result.bytes.resize(got);
}

}  // namespace

int HeldRangeOf(int fd, ByteRange& range, bool& unfinished) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return errno;
  const std::uint64_t size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  range = ByteRange{0, size};
  unfinished = false;
  if (size < kTrailerSize) return 0;
  std::uint8_t last[kTrailerSize];
  const long n = ReadAt(fd, last, sizeof last, size - kTrailerSize);
  if (n < 0) return static_cast<int>(-n);
  // The file shrank after fstat, so it is treated as having no trailer.
  if (static_cast<std::size_t>(n) != sizeof last) return 0;
  const std::optional<InPlaceTrailer> trailer = DecodeTrailer(last, size);
  if (!trailer) return 0;
  std::uint32_t crc = 0;
  if (const int error = RangeCrc(fd, trailer->New, crc); error != 0) return error;
  // A mismatch means the copy of the new bytes is not complete, so the old bytes are the ones to
  // take.
  range = crc == trailer->NewCrc ? trailer->New : trailer->Old;
  unfinished = true;
  return 0;
}

FileBytes ReadOpenFile(int fd, std::size_t limit) {
  FileBytes result;
  result.opened = true;
  ByteRange range;
  if (const int error = HeldRangeOf(fd, range, result.unfinished); error != 0) {
    result.error = error;
    return result;
  }
  if (!result.unfinished) {
    ReadToEnd(fd, limit, range.Length, result);
    return result;
  }
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(range.Length, limit));
  result.bytes.resize(wanted);
  const long n = ReadAt(fd, result.bytes.data(), wanted, range.At);
  if (n < 0) {
    result.error = static_cast<int>(-n);
    result.bytes.clear();
  } else {
    result.bytes.resize(static_cast<std::size_t>(n));
    if (range.Length > limit) result.error = kFileTooLong;
  }
  return result;
}

FileBytes ReadFileBytes(const std::string& name, std::size_t limit) {
  const int fd = OpenRegularFile(name, O_RDONLY);
  if (fd < 0) {
    FileBytes result;
    result.error = -fd;
    return result;
  }
  FileBytes result = ReadOpenFile(fd, limit);
  ::close(fd);
  return result;
}
