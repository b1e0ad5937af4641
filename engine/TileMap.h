// A tile map: 256 columns × 256 rows of signed 32-bit cells, stored column by column, so the
// cell of column c and row r is element c × 256 + r. A cell names a tile of the background
// picture and, for the game, the terrain of that 32 × 32 square of the course.
#pragma once

#include <array>
#include <cstdint>

constexpr int kMapColumns = 256;
constexpr int kMapRows = 256;
constexpr int kMapCells = kMapColumns * kMapRows;

using TTileMap = std::array<std::int32_t, kMapCells>;

constexpr int MapIndex(int column, int row) {
  return column * kMapRows + row;
}
