// The trailer of a write made into a file itself (platform/files/FileWriter.h), which keeps the
// file readable as its old bytes or its new ones at every instant a kill can hit. Such a write
//
//   1. adds this trailer past the file's end, naming where the old bytes lie and where the
//      copy of the new bytes will go (beyond the old bytes, so they stay as they are);
//   2. writes the copy of the new bytes there and flushes it;
//   3. writes the new bytes from the file's start, flushes them, and cuts the file to their
//      length, which drops the copy and the trailer.
//
// A reader that finds a valid trailer at the file's end takes the copy when its checksum holds
// and the old bytes otherwise; a file without one is read as it is. A write that finishes leaves
// no trailer, so a file's own layout is all another program ever meets, unless a write was cut
// short; the next write of the file removes what that one left.
//
// Layout, numbers little-endian, 44 bytes that start at a multiple of 64 in the file (so that
// no page boundary cuts them and they are written in one piece):
//
//   Offset  Size  Content
//   0       4     magic "VIPW"
//   4       8     offset of the old bytes
//   12      8     length of the old bytes
//   20      8     offset of the copy of the new bytes
//   28      8     length of the new bytes
//   36      4     CRC-32 (the zlib one) of the new bytes
//   40      4     CRC-32 of the 40 bytes before it
//
// Both ranges lie before the trailer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

inline constexpr std::size_t kTrailerSize = 44;
inline constexpr std::uint64_t kTrailerAlignment = 64;

struct ByteRange {
  std::uint64_t At = 0;
  std::uint64_t Length = 0;
  friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

struct InPlaceTrailer {
  ByteRange Old;
  ByteRange New;
  std::uint32_t NewCrc = 0;
  friend bool operator==(const InPlaceTrailer&, const InPlaceTrailer&) = default;
};

std::array<std::uint8_t, kTrailerSize> EncodeTrailer(const InPlaceTrailer& trailer);

// The trailer of a file of `file_size` bytes whose last kTrailerSize bytes are `last`, if they
// are one: where it starts, its magic, its checksum, and both ranges lying before it.
std::optional<InPlaceTrailer> DecodeTrailer(const std::uint8_t* last, std::uint64_t file_size);

// Where the new bytes' copy and the trailer go in a file of `file_size` bytes holding new bytes
// of `new_length`: the copy past both the old end and the new bytes, the trailer after it.
std::uint64_t CopyOffset(std::uint64_t file_size, std::uint64_t new_length);
std::uint64_t TrailerOffset(std::uint64_t copy_offset, std::uint64_t new_length);

// The bytes a whole file image holds: all of it, or what its trailer names.
ByteRange HeldRange(const std::uint8_t* file, std::size_t size);
