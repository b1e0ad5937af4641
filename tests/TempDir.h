// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Its path has no upper-case letter, so bank names inside it survive lower-casing.
class TempDir {
 public:
  TempDir() {
    // Shared by all instances in the process, so two directories alive at once get different
    // numbers; the process id keeps parallel test runs apart.
    static int counter = 0;
    const std::string stem = "velmorta-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 1000; ++attempt) {
      path_ = std::filesystem::temp_directory_path() / (stem + std::to_string(counter++));
      std::error_code error;
      // Returns false without an error if the directory already exists, so a leftover one is never
      // reused: when the name ending in 0 is taken, the next attempt tries 1.
      if (std::filesystem::create_directory(path_, error)) return;
    }
    // Going on would leave the destructor removing a directory this object did not create.
    std::abort();
  }
  ~TempDir() {
    std::error_code ignored;
    // The overload with an error code does not throw, which matters in a destructor, where an
    // escaping exception ends the program.
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the directory while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  std::string File(const std::string& name) const { return *this / name; }
  const std::filesystem::path& path() const { return path_; }

  void Write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    std::ofstream out(File(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<unsigned char> Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path path_;
};

// A file that cannot be opened gives an empty string, just like an empty file.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& content) {
  // The temporary stream closes at the end of the statement, so the content can be read back once
  // this returns.
  std::ofstream(path, std::ios::binary) << content;
}
