#include "platform/FileWriter.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/FileErrors.h"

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

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path finally names, its links followed; a missing file is named as it is.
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
    target = to.front() == '/' ? to : DirectoryOf(target) + "/" + to;
  }
}

int WriteAll(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return 0;
}

// Into the file itself, for a file whose folder takes no new file or that has further links.
int WriteInPlace(const std::string& target, std::string_view bytes) {
  const int opened = OpenRegularFile(target, O_WRONLY);
  if (opened < 0) return -opened;
  Descriptor fd(opened);
  int error = WriteAll(fd.get(), bytes, 0);
  if (error == 0 && ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  const int closed = fd.Close();
  return error != 0 ? error : closed;
}

bool FolderRefusesNewFiles(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

// Through "<target>.tmp" and a rename. `old` is the file being replaced, if there is one.
// Sets `folder_refused` when the folder would not take the temporary file.
int WriteByRename(const std::string& target, const struct stat* old, std::string_view bytes,
                  int folder, bool& folder_refused) {
  const std::string temp = target + ".tmp";
  // Whatever a killed write left there goes first, so the new file is surely our own.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
    folder_refused = FolderRefusesNewFiles(errno);
    return errno;
  }
  Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       old ? 0600 : 0666));
  if (fd.get() < 0) {
    folder_refused = FolderRefusesNewFiles(errno);
    return errno;
  }
  if (old) {
    // The owner first: changing it may clear the set-id bits that the mode then restores.
    if (::fchown(fd.get(), old->st_uid, old->st_gid) != 0) {
      [[maybe_unused]] const int ignored = ::fchown(fd.get(), static_cast<uid_t>(-1), old->st_gid);
    }
    [[maybe_unused]] const int ignored = ::fchmod(fd.get(), old->st_mode & 07777);
  }
  int error = WriteAll(fd.get(), bytes, 0);
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  const int closed = fd.Close();
  if (error == 0) error = closed;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return error;
  }
  if (folder >= 0) ::fsync(folder);
  return 0;
}

}  // namespace

int UpdateFileBytes(const std::string& path, std::size_t limit,
                    const std::function<std::optional<std::string>(const FileBytes&)>& decide) {
  std::string target;
  if (const int error = ResolveLinks(path, target); error != 0) return error;

  // The lock lies on the folder, which stays the same file while the target is replaced.
  Descriptor folder(::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) {
    while (::flock(folder.get(), LOCK_EX) != 0 && errno == EINTR) {
    }
  }

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return errno;
  if (exists) {
    if (S_ISDIR(old.st_mode)) return EISDIR;
    if (!S_ISREG(old.st_mode)) return kNotARegularFile;
    if (::access(target.c_str(), W_OK) != 0) return errno;
    // No write permission bit at all is write protection, also for a writer who could ignore it.
    if ((old.st_mode & 0222) == 0) return EACCES;
  }

  FileBytes current;
  if (exists) {
    current = ReadFileBytes(target, limit);
  } else {
    current.error = ENOENT;
  }
  const std::optional<std::string> bytes = decide(current);
  const bool unchanged =
      !bytes ||
      (current.error == 0 && current.bytes.size() == bytes->size() &&
       std::equal(bytes->begin(), bytes->end(), current.bytes.begin(),
                  [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
  if (unchanged) {
    ::unlink((target + ".tmp").c_str());  // left by a killed write, if any
    return 0;
  }

  if (exists && old.st_nlink > 1) return WriteInPlace(target, *bytes);
  bool folder_refused = false;
  const int error =
      WriteByRename(target, exists ? &old : nullptr, *bytes, folder.get(), folder_refused);
  if (error != 0 && exists && folder_refused) return WriteInPlace(target, *bytes);
  return error;
}

int WriteFileBytes(const std::string& path, std::string_view bytes) {
  // Reading one byte more than the new content is enough to tell whether it would change.
  return UpdateFileBytes(path, bytes.size(),
                         [&](const FileBytes&) { return std::optional<std::string>(bytes); });
}
