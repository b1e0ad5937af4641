/*
 * Does the palette searches up front, 512 for a colour table, so that converting a pixel later is
 * one lookup.
 */
#include "engine/DitherRemap.h"

#include <algorithm>

DitherRemap BuildDitherRemap(const BmpColourTable& colours, const TLogPalette& palette, int level) {
  DitherRemap remap;
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t* entry = &colours[static_cast<std::size_t>(4 * i)];
    const int blue = entry[0];
    const int green = entry[1];
    const int red = entry[2];
    for (int t = 0; t < 2; ++t) {
      const int shift = t == 0 ? level : -level;
      // Clamped to a byte's range: at level 16, 250 raised gives 255 and 10 lowered gives 0.
      auto channel = [shift](int value) { return std::clamp(value + shift, 0, 255); };
      remap.table[t][static_cast<std::size_t>(i)] =
          palette.NearestIndex(channel(red), channel(green), channel(blue));
    }
  }
  return remap;
}
