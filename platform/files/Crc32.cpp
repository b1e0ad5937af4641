/*
 * Computes the checksum a byte at a time through a 256-entry table built at compile time.
 */
#include "platform/files/Crc32.h"

#include <array>

namespace {
constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kTable = MakeTable();
}  // namespace

std::uint32_t Crc32Continue(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
  // Undoes the inversion that ended the previous piece, so pieces chain; with size 0 the two
  // inversions cancel and crc comes back unchanged.
  std::uint32_t c = crc ^ 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = kTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  return Crc32Continue(0, data, size);
}
