// Writing 8-bit Windows bitmaps: the layout the game's loaders read.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Palette.h"

struct Picture8 {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width × height, top row first
  std::array<PaletteEntry, 256> colours{};
};

// The file's bytes: a 14-byte file header, a 40-byte info header, 256 colour-table entries
// (blue, green, red, 0) and the rows bottom-up, each padded to a multiple of 4 bytes.
std::vector<std::uint8_t> EncodeBmp8(const Picture8& picture);
