/*
 * Turns 8-bit pixels into 32-bit ones through a table that Use builds from the frame's colours.
 * Use has to run before the table is handed to ExpandFrame, since its entries are all zero until
 * then. ExpandFrame goes row by row and keeps no state of its own.
 */
#include "platform/present/FrameExpand.h"

#include <bit>
#include <cstring>

bool FramePalette::Use(const PaletteEntry* colours) {
  // The flags byte is compared too, so a change there alone also rebuilds the table. built_ forces
  // the first build even if the colours equal the zeroed copy.
  if (built_ && std::memcmp(colours_, colours, sizeof colours_) == 0) return false;
  std::memcpy(colours_, colours, sizeof colours_);
  for (int i = 0; i < 256; ++i) {
    const PaletteEntry& c = colours_[i];
    table_[i] = (std::uint32_t{c.red} << layout_.red_shift) |
                (std::uint32_t{c.green} << layout_.green_shift) |
                (std::uint32_t{c.blue} << layout_.blue_shift) | layout_.opaque_bits;
  }
  built_ = true;
  return true;
}

namespace {
// One row. Eight source pixels are read as one word and taken apart in registers, which saves
// seven of every eight byte loads; the lookups themselves cannot be vectorised.
inline void ExpandRow(const std::uint8_t* src, int width, const std::uint32_t* table,
                      std::uint32_t* dst) {
  int x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; x + 8 <= width; x += 8) {
      std::uint64_t v;
      std::memcpy(&v, src + x, sizeof v);
      dst[x + 0] = table[v & 255];
      dst[x + 1] = table[(v >> 8) & 255];
      dst[x + 2] = table[(v >> 16) & 255];
      dst[x + 3] = table[(v >> 24) & 255];
      dst[x + 4] = table[(v >> 32) & 255];
      dst[x + 5] = table[(v >> 40) & 255];
      dst[x + 6] = table[(v >> 48) & 255];
      dst[x + 7] = table[v >> 56];
    }
  }
  // Takes the pixels left after the groups of eight: for width 13, pixels 8 to 12.
  for (; x < width; ++x) dst[x] = table[src[x]];
}
}  // namespace

void ExpandFrame(const std::uint8_t* src, int src_stride, int width, int height,
                 const std::uint32_t* table, std::uint32_t* dst, int dst_stride) {
  for (int y = 0; y < height; ++y) {
    ExpandRow(src, width, table, dst);
    src += src_stride;
    dst += dst_stride;
  }
}
