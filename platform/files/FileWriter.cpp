#include "platform/files/FileWriter.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/files/Crc32.h"
#include "platform/files/FileErrors.h"
#include "platform/files/InPlaceTrailer.h"
#include "platform/files/WriterLock.h"

namespace {

// A descriptor closed on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; 0 or the error number of the close.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// The temporary names of a file, the first one free of anything that is not ours taken.
constexpr const char* kTempSuffixes[] = {".tmp", ".tmp2"};

int WriteAll(int fd, std::string_view bytes, std::uint64_t offset) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += static_cast<std::uint64_t>(n);
  }
  return 0;
}

int Flush(int fd) {
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Into the file itself, through its trailer (platform/files/InPlaceTrailer.h): first the trailer
// and the copy of the new bytes past the end, then the new bytes at the start, then the cut. Each
// step is flushed before the next, so the disk too holds a readable file after a crash.
int WriteInPlace(const std::string& target, std::string_view bytes) {
  // Read access finds a trailer a write cut short left; a file we may only write is taken whole.
  int opened = OpenRegularFile(target, O_RDWR);
  const bool readable = opened >= 0;
  if (opened == -EACCES) opened = OpenRegularFile(target, O_WRONLY);
  if (opened < 0) return -opened;
  Descriptor fd(opened);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return errno;
  const std::uint64_t size = static_cast<std::uint64_t>(info.st_size);
  ByteRange old{0, size};
  bool unfinished = false;
  if (readable) {
    if (const int error = HeldRangeOf(fd.get(), old, unfinished); error != 0) return error;
  }
  const std::uint64_t copy_at = CopyOffset(size, bytes.size());
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto trailer = EncodeTrailer(
      InPlaceTrailer{old, ByteRange{copy_at, bytes.size()}, Crc32(data, bytes.size())});
  int error = WriteAll(
      fd.get(), std::string_view(reinterpret_cast<const char*>(trailer.data()), trailer.size()),
      TrailerOffset(copy_at, bytes.size()));
  if (error == 0) error = WriteAll(fd.get(), bytes, copy_at);
  if (error == 0) error = Flush(fd.get());
  if (error != 0) {
    // Nothing before the old end was touched: cut back to it, and the file is as it was.
    [[maybe_unused]] const int ignored = ::ftruncate(fd.get(), static_cast<off_t>(size));
    return error;
  }
  // From here on the file reads as the new bytes, whatever stops the rest.
  error = WriteAll(fd.get(), bytes, 0);
  if (error == 0) error = Flush(fd.get());
  if (error == 0 && ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0) error = Flush(fd.get());
  const int closed = fd.Close();
  return error != 0 ? error : closed;
}

bool FolderRefusesNewFiles(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

// How a write by rename ended when it did not succeed.
enum class RenameOutcome {
  Done,
  Failed,         // error says why
  FolderRefused,  // the folder takes no new file
  NamesTaken,     // neither temporary name is free; obstacle says what holds the first
  OwnerNotKept,   // the replacement could not take the old file's owner and group
};

struct Rename {
  RenameOutcome outcome = RenameOutcome::Done;
  int error = 0;
  std::string obstacle;
};

// Opens a new temporary file of that name, after removing what a killed write left there.
// Returns the descriptor, or -1 with `result` saying why.
int OpenTemporary(const std::string& temp, mode_t mode, Rename& result) {
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
    const int error = errno;
    struct stat info {};
    const bool something = ::lstat(temp.c_str(), &info) == 0;
    // A folder, or another user's file in a folder that keeps them: not ours to remove.
    if (something &&
        (error == EISDIR || error == EPERM || error == EBUSY || S_ISDIR(info.st_mode))) {
      result = Rename{RenameOutcome::NamesTaken, S_ISDIR(info.st_mode) ? EISDIR : error, temp};
    } else {
      result = Rename{
          FolderRefusesNewFiles(error) ? RenameOutcome::FolderRefused : RenameOutcome::Failed,
          error, std::string()};
    }
    return -1;
  }
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) {
    const int error = errno;
    if (error == EEXIST) {
      result = Rename{RenameOutcome::NamesTaken, error, temp};
    } else {
      result = Rename{
          FolderRefusesNewFiles(error) ? RenameOutcome::FolderRefused : RenameOutcome::Failed,
          error, std::string()};
    }
  }
  return fd;
}

// The replacement takes the old file's owner and group (first: changing them may clear the
// set-id bits that the mode then restores) and its mode; false when it cannot be the owner's.
bool TakeOver(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) return false;
  struct stat now {};
  if (::fstat(fd, &now) != 0 || now.st_uid != old.st_uid || now.st_gid != old.st_gid) return false;
  [[maybe_unused]] const int ignored = ::fchmod(fd, old.st_mode & 07777);
  return true;
}

// Through a temporary file and a rename. `old` is the file being replaced, if there is one.
Rename WriteByRename(const std::string& target, const struct stat* old, std::string_view bytes,
                     int folder) {
  Rename first_taken;
  for (const char* suffix : kTempSuffixes) {
    const std::string temp = target + suffix;
    Rename why;
    Descriptor fd(OpenTemporary(temp, old ? 0600 : 0666, why));
    if (fd.get() < 0) {
      if (why.outcome != RenameOutcome::NamesTaken) return why;
      if (first_taken.obstacle.empty()) first_taken = why;
      continue;
    }
    if (old && !TakeOver(fd.get(), *old)) {
      fd.Close();
      ::unlink(temp.c_str());
      return Rename{RenameOutcome::OwnerNotKept, EPERM, std::string()};
    }
    int error = WriteAll(fd.get(), bytes, 0);
    if (error == 0) error = Flush(fd.get());
    const int closed = fd.Close();
    if (error == 0) error = closed;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
      ::unlink(temp.c_str());
      // A folder that keeps other users' files (the sticky bit) refuses to replace theirs.
      return Rename{error == EPERM ? RenameOutcome::OwnerNotKept : RenameOutcome::Failed, error,
                    std::string()};
    }
    if (folder >= 0) ::fsync(folder);
    return Rename{};
  }
  return first_taken;
}

// What a killed write may have left beside the target: gone once the file is as it should be.
void RemoveOurTemporaries(const std::string& target) {
  for (const char* suffix : kTempSuffixes) {
    const std::string temp = target + suffix;
    struct stat info {};
    if (::lstat(temp.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) ::unlink(temp.c_str());
  }
}

bool SameBytes(const FileBytes& current, const std::string& bytes) {
  return current.error == 0 && !current.unfinished && current.bytes.size() == bytes.size() &&
         std::equal(bytes.begin(), bytes.end(), current.bytes.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int ResolveLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0;; ++hops) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(info.st_mode)) return 0;
    if (hops == 40) return ELOOP;
    char link[PATH_MAX];
    const ssize_t n = ::readlink(target.c_str(), link, sizeof link);
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) == sizeof link) return ENAMETOOLONG;
    const std::string to(link, static_cast<std::size_t>(n));
    target = to.front() == '/' ? to : FolderOf(target) + "/" + to;
  }
}

std::string LockFolderFor(const std::string& path) {
  std::string target;
  return FolderOf(ResolveLinks(path, target) == 0 ? target : path);
}

int UpdateFileBytes(const std::string& path, std::size_t limit,
                    const std::function<std::optional<std::string>(const FileBytes&)>& decide,
                    std::string* obstacle) {
  if (obstacle) obstacle->clear();
  std::string target;
  if (const int error = ResolveLinks(path, target); error != 0) return error;

  // The lock lies on the folder, which stays the same file while the target is replaced.
  const WriterLock lock(FolderOf(target));

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return errno;
  if (exists) {
    if (S_ISDIR(old.st_mode)) return EISDIR;
    if (!S_ISREG(old.st_mode)) return kNotARegularFile;
    if (::access(target.c_str(), W_OK) != 0) return errno;
    // No write permission bit at all is write protection, also for a writer who could ignore it.
    if (IsWriteProtected(old)) return EACCES;
  }

  FileBytes current;
  if (exists) {
    current = ReadFileBytes(target, limit);
  } else {
    current.error = ENOENT;
  }
  const std::optional<std::string> bytes = decide(current);
  if (!bytes || SameBytes(current, *bytes)) {
    RemoveOurTemporaries(target);
    return 0;
  }

  if (exists && old.st_nlink > 1) return WriteInPlace(target, *bytes);
  const Rename renamed = WriteByRename(target, exists ? &old : nullptr, *bytes, lock.Folder());
  switch (renamed.outcome) {
    case RenameOutcome::Done:
      return 0;
    case RenameOutcome::Failed:
      return renamed.error;
    case RenameOutcome::FolderRefused:
    case RenameOutcome::OwnerNotKept:
      return exists ? WriteInPlace(target, *bytes) : renamed.error;
    case RenameOutcome::NamesTaken:
      if (exists) return WriteInPlace(target, *bytes);
      if (obstacle) *obstacle = renamed.obstacle;
      return renamed.error;
  }
  return renamed.error;
}

int WriteFileBytes(const std::string& path, std::string_view bytes, std::string* obstacle) {
  // Reading one byte more than the new content is enough to tell whether it would change.
  return UpdateFileBytes(
      path, bytes.size(), [&](const FileBytes&) { return std::optional<std::string>(bytes); },
      obstacle);
}
