#include "platform/Files.h"

#include <filesystem>
#include <fstream>

bool FileExists(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(name, error);
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  if (!file) return {};
  std::vector<std::uint8_t> bytes;
  char buffer[65536];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + file.gcount());
  }
  return bytes;
}
