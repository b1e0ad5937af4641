#include "platform/files/WriterLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {
// The folders this thread holds locked, and how many WriterLocks share each.
struct HeldFolder {
  dev_t device;
  ino_t inode;
  int fd;
  int holders;
};
thread_local std::vector<HeldFolder> held_folders;
thread_local pid_t held_by = 0;

// The folders held by this thread of this process. A child forked while a lock was held is a
// writer of its own: its copies of the descriptors go, so it waits for the lock like any other
// process, and the lock ends with the parent's release.
std::vector<HeldFolder>& HeldFolders() {
  if (held_by != ::getpid()) {
    for (const HeldFolder& held : held_folders) ::close(held.fd);
    held_folders.clear();
    held_by = ::getpid();
  }
  return held_folders;
}

HeldFolder* Held(dev_t device, ino_t inode) {
  for (HeldFolder& held : HeldFolders()) {
    if (held.device == device && held.inode == inode) return &held;
  }
  return nullptr;
}
}  // namespace

WriterLock::WriterLock(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return;
  }
  device_ = info.st_dev;
  inode_ = info.st_ino;
  if (HeldFolder* held = Held(device_, inode_)) {
    ::close(fd);
    ++held->holders;
    fd_ = held->fd;
    return;
  }
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  HeldFolders().push_back(HeldFolder{device_, inode_, fd, 1});
  fd_ = fd;
}

WriterLock::~WriterLock() {
  if (fd_ < 0) return;
  HeldFolder* held = Held(device_, inode_);
  if (!held) return;  // a forked child's copy, closed already
  if (--held->holders > 0) return;
  ::close(fd_);  // which releases the lock
  std::vector<HeldFolder>& folders = HeldFolders();
  folders.erase(std::remove_if(folders.begin(), folders.end(),
                               [](const HeldFolder& h) { return h.holders <= 0; }),
                folders.end());
}
