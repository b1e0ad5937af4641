// The runtime's file services the loaders use: an existence test and reading a file whole.
// Names are used as given; a relative name is resolved against the current directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// True when the name is an ordinary file (a directory or device does not count).
bool FileExists(const std::string& name);

// The file's bytes; empty when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::string& name);
