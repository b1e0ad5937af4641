// Nearest-neighbour stretching of an 8-bit palettized frame into 32-bit pixels in one pass.
//
// Each destination pixel takes the source pixel SDL's software stretch takes: with the step
// src / dst in 16.16 fixed point, destination column x samples source column
// (step / 2 + x * step) >> 16, and rows alike. So a 360-wide frame shown 384 wide repeats every
// fifteenth source column once (a pattern of 16 destination pixels), and a whole-number scale
// repeats every pixel that many times. The maps are made once per pair of sizes.
//
// Drawing takes one source row at a time, sixteen destination pixels at a time: one shuffle
// picks the source pixels they show, which are looked up in the colour table and written to
// every destination row that shows the source row, straight to memory. At a window scale of two
// or three the sixteen are pixels of the unscaled picture, each looked up once and repeated in
// registers over its square's width. Processors with AVX-512's byte permutes take sixty-four
// destination pixels at a time instead (platform/present/StretchByteTables.h). No image of the
// frame is made between the 8-bit frame and the destination, and the cost grows with the pixels
// written.
#pragma once

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/present/StretchByteTables.h"

// How a stretch draws; every kernel gives the same pixels.
enum class StretchKernel {
  Plain,       // a pixel at a time (four at a time on x86-64)
  Shuffle,     // sixteen at a time, picked by a byte shuffle (SSSE3)
  ByteTables,  // sixty-four at a time, the colour table in registers (AVX-512 VBMI)
};
// The kernels this processor runs, the fastest last.
std::vector<StretchKernel> AvailableStretchKernels();

// The source column (or row) that destination column (or row) `dst` of `dst_size` shows of a
// source of `src_size`.
int StretchSource(int dst, int src_size, int dst_size);

class FrameStretch {
 public:
  // Draws with the given kernel, or the fastest one below it that the processor runs.
  explicit FrameStretch(StretchKernel kernel = AvailableStretchKernels().back());

  // Prepares for a src_width × src_height frame shown in dst_width × dst_height pixels; does
  // nothing when the sizes are those of the last call. Sizes below 1 draw nothing. With a scale
  // above 1 that picture is drawn in squares of scale × scale pixels, scale times as large.
  void Prepare(int src_width, int src_height, int dst_width, int dst_height, int scale = 1);

  // dst[y * dst_stride + x] := table[src[sy * src_stride + sx]] for the prepared destination
  // size, (sx, sy) being the source pixel of (x, y). Strides are in elements. Only the
  // destination rows that show source rows src_top up to before src_bottom are written.
  void Draw(const std::uint8_t* src, int src_stride, const std::uint32_t* table, std::uint32_t* dst,
            int dst_stride, int src_top = 0, int src_bottom = INT_MAX) const;
  // The destination rows that show source rows src_top up to before src_bottom: the first and
  // one past the last (equal when there are none).
  std::pair<int, int> DestinationRows(int src_top, int src_bottom) const;

  // Sixteen destination pixels: `first` the source column of the first of them, `pick` naming
  // for each the source column it shows as the distance from `first` (0 to 15, as a byte
  // shuffle of the sixteen source pixels from `first` on takes them).
  struct Group {
    std::uint32_t first;
    std::uint8_t pick[16];
  };

 private:
  // Makes the groups of sixteen destination pixels `step` apart (the first of each window
  // scale square when `step` is the scale) that begin `head` pixels into the row, as far as
  // their source pixels lie inside the row; none where they span more than sixteen source
  // columns (a shrink).
  void PrepareGroups(int head, int step) const;
  // Writes one source row to `rows` destination rows, `dst_stride` apart, from `dst` on.
  void DrawRows(const std::uint8_t* src, const std::uint32_t* table, std::uint32_t* dst,
                int dst_stride, int rows) const;

  StretchKernel kernel_;
  int src_width_ = 0, src_height_ = 0, dst_width_ = 0, dst_height_ = 0, scale_ = 1;
  std::vector<std::uint32_t> source_column_;  // per destination column: the source column
  mutable std::vector<Group> groups_;  // per sixteen destination columns from groups_head_ on
  mutable int groups_head_ = -1;
  std::vector<int> source_row_;  // per destination row: the source row it shows
  std::vector<WideChunk> wide_;  // for ByteTables; none where the size pair has none
};
