// What the fuzz targets share: a check that stops the run, and one scratch file per fuzzing
// process for the readers that take a file's name, in memory where the system offers it
// (/dev/shm), removed at exit.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

class ScratchFile {
 public:
  ScratchFile() {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    path_ = std::string(base) + "/velmorta-fuzz-XXXXXX";
    const int fd = mkstemp(path_.data());
    if (fd < 0) std::abort();
    close(fd);
  }
  ~ScratchFile() {
    unlink(path_.c_str());
    unlink((path_ + ".tmp").c_str());
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& path() const { return path_; }

  // Makes the file hold exactly these bytes.
  void Fill(const std::uint8_t* data, std::size_t size) const {
    std::ofstream(path_, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

 private:
  std::string path_;
};

inline void Require(bool condition) {
  if (!condition) __builtin_trap();
}
