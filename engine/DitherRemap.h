// The checkerboard dither shared by the bitmap loaders.
//
// Each colour of a bitmap's colour table is raised and lowered by the dither level and mapped to
// the nearest entry of the frame palette. A converted pixel takes the raised colour where its
// row + column (both from the picture's top-left pixel) is even and the lowered one where it is
// odd, so an area of one file colour becomes a checkerboard of the two nearest entries. Level 0
// makes both tables equal: a plain nearest-colour conversion.
#pragma once

#include <array>
#include <cstdint>

#include "platform/present/Palette.h"

// The colour table of an 8-bit Windows bitmap: 256 entries of blue, green, red, reserved.
using BmpColourTable = std::array<std::uint8_t, 1024>;

struct DitherRemap {
  // table[0]: the raised colours (row + column even); table[1]: the lowered ones (odd).
  std::array<std::uint8_t, 256> table[2]{};

  // The frame-palette index of colour-table index `value` at picture row `row`, column `column`.
  std::uint8_t Map(int row, int column, std::uint8_t value) const {
    return table[(row + column) & 1][value];
  }
};

// Builds both tables for a colour table, the frame palette and a dither level (0..32).
DitherRemap BuildDitherRemap(const BmpColourTable& colours, const TLogPalette& palette, int level);
