// Expansion of an 8-bit palettized frame into 32-bit pixels for presentation.
//
// The frame's 256 colours become a table of ready-made 32-bit pixels in the layout of the
// presentation texture, so that expanding a pixel is one table lookup. The table is rebuilt only
// when the colours change, which in the game happens once, when the frame is built.
#pragma once

#include <cstdint>

#include "platform/present/Palette.h"

// Where the channels of a 32-bit pixel lie: 8 bits each at the given shifts; opaque_bits are set
// in every pixel (the alpha channel of layouts that have one).
struct PixelLayout {
  int red_shift = 16;
  int green_shift = 8;
  int blue_shift = 0;
  std::uint32_t opaque_bits = 0;
};

// The 32-bit pixel of each of the 256 values of a frame.
class FramePalette {
 public:
  explicit FramePalette(PixelLayout layout) : layout_(layout) {}

  // Makes the table match the 256 colours; returns whether it had to be rebuilt.
  bool Use(const PaletteEntry* colours);
  const std::uint32_t* Table() const { return table_; }

 private:
  PixelLayout layout_;
  bool built_ = false;
  PaletteEntry colours_[256] = {};
  alignas(64) std::uint32_t table_[256] = {};
};

// Writes width × height pixels, dst[y * dst_stride + x] := table[src[y * src_stride + x]].
// Strides are in elements (bytes for src, pixels for dst).
void ExpandFrame(const std::uint8_t* src, int src_stride, int width, int height,
                 const std::uint32_t* table, std::uint32_t* dst, int dst_stride);
