/*
 * Packs a tile map into bytes as pairs of numbers, a cell value and then its run length.
 */
#include "tools/lib/MapEncoder.h"

// 300 is written as 44, then 2 | 128 = 130. Zero still takes one byte, 128.
void AppendMapNumber(std::vector<std::uint8_t>& out, std::int32_t value) {
  auto rest = static_cast<std::uint32_t>(value);
  while (rest >= 128) {
    out.push_back(static_cast<std::uint8_t>(rest & 127));
    rest >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(rest | 128));
}

std::vector<std::uint8_t> EncodeMapRuns(const TTileMap& map) {
  std::vector<std::uint8_t> out;
  for (int start = 0; start < kMapCells;) {
    int end = start + 1;
    while (end < kMapCells &&
           map[static_cast<std::size_t>(end)] == map[static_cast<std::size_t>(start)]) {
      ++end;
    }
    AppendMapNumber(out, map[static_cast<std::size_t>(start)]);
    AppendMapNumber(out, end - start);
    start = end;
  }
  return out;
}
