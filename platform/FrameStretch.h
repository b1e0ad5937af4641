// Nearest-neighbour stretching of an 8-bit palettized frame into 32-bit pixels in one pass.
//
// Each destination pixel takes the source pixel SDL's software stretch takes: with the step
// src / dst in 16.16 fixed point, destination column x samples source column
// (step / 2 + x * step) >> 16, and rows alike. So a 360-wide frame shown 384 wide repeats every
// fifteenth source column once (a pattern of 16 destination pixels), and a whole-number scale
// repeats every pixel that many times. The maps are made once per pair of sizes; drawing then
// expands each source row and lays it out as a destination row once, then writes it to every
// destination row that shows it.
#pragma once

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

// The source column (or row) that destination column (or row) `dst` of `dst_size` shows of a
// source of `src_size`.
int StretchSource(int dst, int src_size, int dst_size);

class FrameStretch {
 public:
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

 private:
  void DrawRow(const std::uint8_t* src, const std::uint32_t* table, std::uint32_t* dst) const;

  // A row as runs: `singles` source columns shown once each, then one source column shown
  // `repeat` times (0: left out; 1 only at the row's end, where no such column follows).
  struct Run {
    int singles;
    int repeat;
  };

  int src_width_ = 0, src_height_ = 0, dst_width_ = 0, dst_height_ = 0, scale_ = 1;
  std::vector<Run> runs_;
  std::vector<int> source_row_;                  // per destination row: the source row it shows
  mutable std::vector<std::uint32_t> expanded_;  // the source row being drawn, expanded
  mutable std::vector<std::uint32_t> laid_out_;  // ... and laid out as a destination row
};
