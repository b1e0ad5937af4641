/*
 * Reads and writes the twelve-byte record time and turns failures of the file layer into
 * EInOutError with a code, the file's name and a reason. The two conditional writers hand
 * UpdateFileBytes a callback that looks at the file's present bytes and answers with new ones, or
 * with nothing to leave the file alone. The three numbers are converted as they stand, without a
 * range check.
 */
#include "app/BestTimeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "app/InOutError.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/files/LittleEndian.h"
#include "platform/files/MissingFolder.h"

namespace {
// I/O error codes of the runtime: file not found, read beyond the end, write failure.
constexpr int kFileNotFound = 2;
constexpr int kReadBeyondEnd = 100;
constexpr int kDiskWriteError = 101;

// Each text begins with a Japanese particle, so it reads on from the file's name.
const char* const kOpen = N_("を開けません");
const char* const kRead = N_("を読み込めません");
const char* const kWrite = N_("に書き込めません");

// Only a missing file has a code of its own here. For other errors a failed open passes the error
// number itself as the fallback, and a failed write passes 101.
int CodeFor(int error_number, int fallback) {
  return error_number == ENOENT ? kFileNotFound : fallback;
}

constexpr long kRecordBytes = 12;

// The string carries raw bytes, zeros among them, so it is built from a pointer range and not as C
// text.
std::string Encode(const BestTime& time) {
  std::uint8_t bytes[kRecordBytes];
  StoreLE32(bytes, static_cast<std::uint32_t>(time.Min));
  StoreLE32(bytes + 4, static_cast<std::uint32_t>(time.Sec));
  StoreLE32(bytes + 8, static_cast<std::uint32_t>(time.Cent));
  return std::string(bytes, bytes + kRecordBytes);
}

BestTime Decode(const std::uint8_t* bytes) {
  return BestTime{static_cast<std::int32_t>(LoadLE32(bytes)),
                  static_cast<std::int32_t>(LoadLE32(bytes + 4)),
                  static_cast<std::int32_t>(LoadLE32(bytes + 8))};
}

EInOutError ShortRecord(const std::string& name, long got) {
  return EInOutError(kReadBeyondEnd, name, kRead, ShortFileReason(kRecordBytes, got));
}

EInOutError WriteError(const std::string& path, int e, const std::string& obstacle) {
  return EInOutError(
      CodeFor(e, kDiskWriteError), BaseName(path), kWrite,
      obstacle.empty() ? ReasonForFileError(path, e) : WriteFailureReason(e, obstacle));
}

}  // namespace

BestTime ReadBestTime(const std::string& path) {
  const std::string name = BaseName(path);
  const int fd = OpenRegularFile(path, O_RDWR);
  // A negative result is the error number negated, hence the minus signs.
  if (fd < 0) throw EInOutError(CodeFor(-fd, -fd), name, kOpen, ReasonForFileError(path, -fd));
  // From the start of the file, or what a write cut short names; bytes after the twelve do not
  // count.
  FileBytes read = ReadOpenFile(fd, kRecordBytes);
  // The file is closed before anything can be thrown, so no failure below leaves it open. An error
  // from closing is kept and reported only when the read itself succeeded.
  const int closed = ::close(fd) == 0 ? 0 : errno;
  // Too long only means that more than twelve bytes are there, which this format allows.
  if (read.error == kFileTooLong) read.error = 0;
  if (read.error != 0) throw EInOutError(read.error, name, kRead, ReasonForErrno(read.error));
  const long got = static_cast<long>(read.bytes.size());
  if (got < kRecordBytes) throw ShortRecord(name, got);
  if (closed != 0) throw EInOutError(closed, name, kRead, ReasonForErrno(closed));
  return Decode(read.bytes.data());
}

void WriteBestTime(const std::string& path, const BestTime& time) {
  const std::string bytes = Encode(time);
  std::string obstacle;
  if (const int e = WriteFileBytes(path, bytes, &obstacle); e != 0) {
    throw WriteError(path, e, obstacle);
  }
}

BestTime StoreBestTimeIfBetter(const std::string& path, const BestTime& time, bool* stored) {
  // These two start out describing a write that goes ahead; the callback changes them when the
  // file's time wins.
  BestTime held = time;
  bool written = true;
  std::string obstacle;
  const int e = UpdateFileBytes(
      path, kRecordBytes,
      [&](const FileBytes& current) {
        // Without a full twelve bytes there is no time to compare with, so the new one is written.
        if (current.bytes.size() == kRecordBytes) {
          const BestTime stored_time = Decode(current.bytes.data());
          if (!IsBetter(time, stored_time)) {
            held = stored_time;
            written = false;
            return std::optional<std::string>();
          }
        }
        return std::optional<std::string>(Encode(time));
      },
      &obstacle);
  if (e != 0) throw WriteError(path, e, obstacle);
  // Reached only when the update succeeded; after a throw the caller's flag is unchanged.
  if (stored) *stored = written;
  return held;
}

// Only ENOENT leads to a write. A file that exists but is short gets no new bytes from this
// callback, unlike in StoreBestTimeIfBetter.
void CreateBestTimeIfMissing(const std::string& path, const BestTime& time) {
  std::string obstacle;
  const int e = UpdateFileBytes(
      path, kRecordBytes,
      [&](const FileBytes& current) {
        return current.error == ENOENT ? std::optional<std::string>(Encode(time))
                                       : std::optional<std::string>();
      },
      &obstacle);
  if (e != 0) throw WriteError(path, e, obstacle);
}
