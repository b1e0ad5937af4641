#include "engine/MapFile.h"

#include <algorithm>
#include <optional>

namespace {
// Reads one number at `pos`, advancing it; nothing when the data end before its last byte.
std::optional<std::int32_t> ReadNumber(const std::uint8_t* data, std::size_t size,
                                       std::size_t& pos) {
  std::uint32_t sum = 0;
  for (int k = 0; pos < size; ++k) {
    const std::uint8_t byte = data[pos++];
    // 128^k is a multiple of 2^32 from k = 5 on: such groups add nothing modulo 2^32.
    if (k < 5) sum += static_cast<std::uint32_t>(byte & 127) << (7 * k);
    if (byte & 128) return static_cast<std::int32_t>(sum);
  }
  return std::nullopt;
}
}  // namespace

int DecodeMapRuns(const std::uint8_t* data, std::size_t size, TTileMap& map) {
  std::size_t pos = 0;
  int written = 0;
  while (written < kMapCells) {
    const std::optional<std::int32_t> value = ReadNumber(data, size, pos);
    if (!value) break;
    const std::optional<std::int32_t> count = ReadNumber(data, size, pos);
    if (!count) break;
    if (*count <= 0) continue;
    const int n = std::min(*count, kMapCells - written);
    std::fill_n(map.begin() + written, n, *value);
    written += n;
  }
  return written;
}
