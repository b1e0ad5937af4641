// A text file read line by line, with every operation's result tested: a failure raises
// EInOutError naming the file.
//
// The file is opened without waiting and read whole at once, at most `limit` bytes: a FIFO or
// device in its place fails to open, and a longer file gives its lines up to the limit, then a
// read error. Lines read before any failure are served first, as a line-by-line reader would
// have read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TextFile {
 public:
  // Opens the file for reading.
  TextFile(const std::string& path, std::size_t limit);

  bool Eof();
  // Reads one line without its line end (LF, CR LF or CR).
  void ReadLine(std::string& line);
  void Close();

 private:
  [[noreturn]] void Fail(const char* action, int error_number);
  std::string path_;
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
  int read_error_ = 0;  // met after the bytes read
};
