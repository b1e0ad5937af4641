// Writing 8-bit Windows bitmaps in the layout the game's loaders read: used by the tools that
// make the pictures of data/ and, for small fixtures, by the tests and benchmarks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/present/Palette.h"

struct Picture8 {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width × height, top row first
  std::array<PaletteEntry, 256> colours{};
  std::uint8_t padding = 0;  // the value of the bytes that fill each row up to the stride
};

// The file's bytes: a 14-byte file header, a 40-byte info header, 256 colour-table entries
// (blue, green, red, 0) and the rows bottom-up, each padded to a multiple of 4 bytes.
std::vector<std::uint8_t> EncodeBmp8(const Picture8& picture);

// Writes the encoded picture to a file, replacing it; false when it cannot be written.
bool WriteBmp8(const std::string& path, const Picture8& picture);
