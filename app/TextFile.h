// A text file read line by line, with every operation's result tested: a failure raises
// EInOutError naming the file.
#pragma once

#include <cstdio>
#include <string>

class TextFile {
 public:
  // Opens the file for reading.
  explicit TextFile(const std::string& path);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  bool Eof();
  // Reads one line without its line end (LF, CR LF or CR).
  void ReadLine(std::string& line);
  void Close();

 private:
  [[noreturn]] void Fail(const char* action, int error_number);
  std::string path_;
  std::FILE* file_ = nullptr;
};
