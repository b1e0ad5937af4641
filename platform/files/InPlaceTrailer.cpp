/*
 * Encodes and decodes the trailer, computes where a write puts its copy and trailer, and picks the
 * held range of a file image in memory. DecodeTrailer accepts only what passes every check, so
 * HeldRange can index the image by the decoded ranges directly.
 */
#include "platform/files/InPlaceTrailer.h"

#include "platform/files/Crc32.h"
#include "platform/files/LittleEndian.h"

namespace {
constexpr std::uint8_t kMagic[4] = {'V', 'I', 'P', 'W'};
constexpr std::size_t kChecked = kTrailerSize - 4;

std::uint64_t RoundUp(std::uint64_t value, std::uint64_t step) {
  return (value + step - 1) / step * step;
}

// Compares by subtraction because At + Length could wrap: with end 64, At 8 and Length 2^64 - 4
// would add up to 4 and seem to fit.
bool LiesBefore(const ByteRange& range, std::uint64_t end) {
  return range.At <= end && range.Length <= end - range.At;
}
}  // namespace

std::array<std::uint8_t, kTrailerSize> EncodeTrailer(const InPlaceTrailer& trailer) {
  std::array<std::uint8_t, kTrailerSize> bytes{};
  std::uint8_t* p = bytes.data();
  for (int i = 0; i < 4; ++i) p[i] = kMagic[i];
  StoreLE64(p + 4, trailer.Old.At);
  StoreLE64(p + 12, trailer.Old.Length);
  StoreLE64(p + 20, trailer.New.At);
  StoreLE64(p + 28, trailer.New.Length);
  StoreLE32(p + 36, trailer.NewCrc);
  // Comes last, as it covers the 40 bytes stored above.
  StoreLE32(p + kChecked, Crc32(p, kChecked));
  return bytes;
}

std::optional<InPlaceTrailer> DecodeTrailer(const std::uint8_t* last, std::uint64_t file_size) {
  if (file_size < kTrailerSize) return std::nullopt;
  const std::uint64_t start = file_size - kTrailerSize;
  // In a 236-byte file the trailer would start at 192, a multiple of 64; at 237 bytes it could not
  // be one.
  if (start % kTrailerAlignment != 0) return std::nullopt;
  for (int i = 0; i < 4; ++i) {
    if (last[i] != kMagic[i]) return std::nullopt;
  }
  if (LoadLE32(last + kChecked) != Crc32(last, kChecked)) return std::nullopt;
  const InPlaceTrailer trailer{ByteRange{LoadLE64(last + 4), LoadLE64(last + 12)},
                               ByteRange{LoadLE64(last + 20), LoadLE64(last + 28)},
                               LoadLE32(last + 36)};
  if (!LiesBefore(trailer.Old, start) || !LiesBefore(trailer.New, start)) return std::nullopt;
  return trailer;
}

// For a 100-byte file and 50 new bytes the copy goes to 104, and TrailerOffset then rounds 154 up
// to 192.
std::uint64_t CopyOffset(std::uint64_t file_size, std::uint64_t new_length) {
  return RoundUp(file_size > new_length ? file_size : new_length, 8);
}

std::uint64_t TrailerOffset(std::uint64_t copy_offset, std::uint64_t new_length) {
  return RoundUp(copy_offset + new_length, kTrailerAlignment);
}

ByteRange HeldRange(const std::uint8_t* file, std::size_t size) {
  if (size < kTrailerSize) return ByteRange{0, size};
  const auto trailer = DecodeTrailer(file + size - kTrailerSize, size);
  if (!trailer) return ByteRange{0, size};
  const bool copied = Crc32(file + trailer->New.At,
                            static_cast<std::size_t>(trailer->New.Length)) == trailer->NewCrc;
  return copied ? trailer->New : trailer->Old;
}
