// The file writer's advisory lock (flock) on a folder: the writes of files in that folder are
// read, decided and made under it, so two copies of the game never interleave them.
//
// A thread that holds the lock on a folder and locks it again shares the lock it holds: a caller
// may take the lock around several writes in one folder, which then are decided and made as one,
// while each write takes the lock as always. Another process, or another thread, waits for it.
#pragma once

#include <sys/types.h>

#include <string>

class WriterLock {
 public:
  // Locks the folder the path names; a folder that cannot be opened is not locked (a write
  // there then fails on its own).
  explicit WriterLock(const std::string& folder);
  ~WriterLock();
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;

  // The folder open for reading, to flush it after a rename; -1 when it could not be opened.
  int Folder() const { return fd_; }

 private:
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};
