// "BestTime.dat": the record time as three signed 32-bit little-endian integers (minutes,
// seconds, hundredths), 12 bytes; bytes after them are ignored on reading.
#pragma once

#include <cstdint>
#include <string>

struct BestTime {
  std::int32_t Min = 59;
  std::int32_t Sec = 59;
  std::int32_t Cent = 99;
  friend bool operator==(const BestTime&, const BestTime&) = default;
};

// Reads the record. The file is opened as an existing file for reading and writing, so a
// missing or write-protected file fails like a short one; every failure raises EInOutError.
BestTime ReadBestTime(const std::string& path);

// Writes the record so that the file always holds either the old twelve bytes or the new ones,
// whatever happens meanwhile (the program killed, the disk full): the bytes go to a temporary
// file beside it, which is flushed to the disk and then renamed over the old one. A file that
// exists but may not be written is refused like the original would be. Failures raise
// EInOutError and leave the old file as it was.
void WriteBestTime(const std::string& path, const BestTime& time);
