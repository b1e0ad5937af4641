// Writes 8-bit Windows bitmaps in the layout the character loader reads: a 14-byte file header,
// a 40-byte info header, a 256-entry colour table and uncompressed rows of stride bytes (the
// width rounded up to a multiple of 4), bottom row first. Used by the picture maker and, for
// small fixtures, by the tests and benchmarks.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Palette.h"

struct Bmp8 {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width × height colour-table indices, top row first
  std::array<PaletteEntry, 256> colours{};
  std::uint8_t padding = 0;  // the value of the bytes that fill each row up to the stride
};

inline std::vector<std::uint8_t> EncodeBmp8(const Bmp8& picture) {
  const int stride = (picture.width + 3) & ~3;
  const std::uint32_t pixel_offset = 14 + 40 + 1024;
  const std::uint32_t file_size =
      pixel_offset + static_cast<std::uint32_t>(stride * picture.height);
  std::vector<std::uint8_t> out;
  auto put16 = [&](std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto put32 = [&](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  out.push_back('B');
  out.push_back('M');
  put32(file_size);
  put32(0);
  put32(pixel_offset);
  put32(40);
  put32(static_cast<std::uint32_t>(picture.width));
  put32(static_cast<std::uint32_t>(picture.height));
  put16(1);
  put16(8);
  put32(0);  // uncompressed
  put32(static_cast<std::uint32_t>(stride * picture.height));
  put32(2835);  // 72 dots per inch
  put32(2835);
  put32(256);
  put32(0);
  for (const PaletteEntry& c : picture.colours) {
    out.push_back(c.blue);
    out.push_back(c.green);
    out.push_back(c.red);
    out.push_back(0);
  }
  for (int r = picture.height - 1; r >= 0; --r) {
    const std::uint8_t* row = picture.pixels.data() + static_cast<std::size_t>(r) * picture.width;
    out.insert(out.end(), row, row + picture.width);
    out.insert(out.end(), static_cast<std::size_t>(stride - picture.width), picture.padding);
  }
  return out;
}

inline bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

inline bool WriteBmp8(const std::string& path, const Bmp8& picture) {
  return WriteFileBytes(path, EncodeBmp8(picture));
}
