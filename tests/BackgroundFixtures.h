// Pictures and palettes for the background tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/TGameB.h"
#include "tools/lib/BmpWriter.h"

// The engine's generated palette, which the frame uses on a display without hardware palette.
inline TLogPalette GeneratedPalette() {
  const std::array<PaletteEntry, 256> colours = TGW::GeneratedColours();
  return TLogPalette(colours.data(), 256);
}

// A picture in the generated palette's colours, so a dither level of 0 keeps every index.
inline Picture8 MakePicture(int width, int height,
                            const std::function<std::uint8_t(int x, int y)>& pixel) {
  Picture8 picture;
  picture.width = width;
  picture.height = height;
  picture.colours = TGW::GeneratedColours();
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.pixels[static_cast<std::size_t>(y * width + x)] = pixel(x, y);
    }
  }
  return picture;
}

// A pixel value that differs between neighbouring tiles and between pixels of a tile.
inline std::uint8_t TilePattern(int x, int y) {
  return static_cast<std::uint8_t>((x / 32) * 61 + (y / 32) * 17 + (x % 32) * 3 + (y % 32) * 7);
}
