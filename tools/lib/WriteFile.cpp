/*
 * Replaces a file's contents with the given bytes; a failed open also shows in the returned stream
 * state.
 */
#include "tools/lib/WriteFile.h"

#include <fstream>

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}
