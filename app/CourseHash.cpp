/*
 * Folds the map file and then the picture file into one running 64-bit hash, which each step
 * updates in place, so the order of the two files matters.
 */
#include "app/CourseHash.h"

#include <vector>

#include "platform/files/Files.h"
#include "platform/files/LittleEndian.h"

namespace {
constexpr std::uint64_t kOffsetBasis = 0xCBF29CE484222325ull;
constexpr std::uint64_t kPrime = 0x100000001B3ull;
// Far more than a course map or picture holds.
constexpr std::size_t kLargestCourseFile = std::size_t{64} << 20;

void Mix(std::uint64_t& hash, const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * kPrime;
}

void MixFile(std::uint64_t& hash, const std::string& name) {
  FileBytes file = ReadFileBytes(name, kLargestCourseFile);
  // Drops any partial bytes, so a failed read adds just a zero length and the caller sees no
  // error.
  if (file.error != 0) file.bytes.clear();
  const std::vector<std::uint8_t>& bytes = file.bytes;
  // The length marks where each file ends: without it "ab" then "c" would hash like "a" then "bc".
  std::uint8_t length[8];
  StoreLE64(length, bytes.size());
  Mix(hash, length, sizeof length);
  Mix(hash, bytes.data(), bytes.size());
}
}  // namespace

std::uint64_t CourseFilesHash(const std::string& map_file, const std::string& picture_file) {
  std::uint64_t hash = kOffsetBasis;
  MixFile(hash, map_file);
  MixFile(hash, picture_file);
  return hash;
}
