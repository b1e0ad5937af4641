// Writing a made file whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the bytes to a file, replacing it; false when it cannot be written.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
