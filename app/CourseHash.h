// A fingerprint of the files a course is made of, so that a recorded run is only raced on the
// very course it was driven on.
#pragma once

#include <cstdint>
#include <string>

// FNV-1a (64-bit) over, for each file in turn, its length as 8 little-endian bytes and then its
// bytes. A file that cannot be read (or is larger than 64 MiB) counts as
// empty.
std::uint64_t CourseFilesHash(const std::string& map_file, const std::string& picture_file);
