// The one walk over a character's run-length rows (engine/TSPRT.h describes them), shared by
// the opaque and the blended drawer, which differ only in the pixel operation handed to it.
//
// A pixel operation has two members, each given a destination in the frame, the character's
// bytes and a count:
//   Whole(dst, src, n)  a complete run, n >= 1; src lies on a 4-byte boundary
//   Part(dst, src, n)   the visible part of a run cut by the left or right clip edge
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/TSPRT.h"
#include "platform/present/FrameView.h"

namespace chardraw {

// Cuts the span [start, start + length) down to [low, high); returns how much was cut off its
// beginning. The length can end up zero or negative when nothing is left.
inline long long ClipSpan(long long& start, long long& length, long long low, long long high) {
  long long cut = 0;
  if (start < low) {
    cut = low - start;
    length -= cut;
    start = low;
  }
  if (start + length > high) length = high - start;
  return cut;
}

inline const std::uint8_t* AlignUp(const std::uint8_t* p) {
  return p + ((0 - reinterpret_cast<std::uintptr_t>(p)) & 3);
}

// One unclipped row: every segment, run by run. A segment starts on a 4-byte boundary, so the
// next one starts at the end of its run rounded up to a multiple of 4; only a row's last
// segment can have no run.
template <class PixelOp>
void WholeRow(const std::uint8_t* p, std::uint8_t* dst, std::int32_t width, const PixelOp& op) {
  p = AlignUp(p);
  for (std::uint8_t* const end = dst + width; dst < end;) {
    const std::int32_t run = LoadWord(p + 4);
    if (run == 0) break;
    dst += LoadWord(p);
    op.Whole(dst, p + 8, run);
    dst += run;
    p += 8 + ((run + 3) & ~3);
  }
}

// One clipped row: box columns [first, first + count) go to dst[0 .. count). Columns before
// `first` are passed over, columns after the window are not looked at.
template <class PixelOp>
void ClippedRow(const std::uint8_t* p, std::uint8_t* dst, std::int32_t first, std::int32_t count,
                const PixelOp& op) {
  p = AlignUp(p);
  const std::int32_t end = first + count;
  for (std::int32_t c = 0; c < end;) {
    const std::int32_t skip = LoadWord(p);
    const std::int32_t run = LoadWord(p + 4);
    c += skip;
    const std::int32_t from = std::max(c, first);
    const std::int32_t to = std::min(c + run, end);
    if (from < to) op.Part(dst + (from - first), p + 8 + (from - c), to - from);
    c += run;
    p += 8 + ((run + 3) & ~3);
  }
}

}  // namespace chardraw

// Draws the image record with its anchor point at (x, y) of the view. Any position is accepted:
// the arithmetic is done in 64 bits, and nothing outside the view is written.
template <class PixelOp>
void DrawImage(const std::uint8_t* record, long long x, long long y, const FrameView& frame,
               const PixelOp& op) {
  const TImageRecord image(record);
  long long x0 = x - image.AnchorX;
  long long y0 = y - image.AnchorY;
  long long width = image.BoxWidth;
  long long height = image.BoxHeight;
  if (x0 >= frame.width || y0 >= frame.height || x0 + width < 0 || y0 + height < 0) return;

  const long long first_row = chardraw::ClipSpan(y0, height, 0, frame.height);
  const long long skip = chardraw::ClipSpan(x0, width, 0, frame.width);
  if (width <= 0 || height <= 0) return;

  std::uint8_t* dst = frame.pixels + y0 * frame.stride + x0;
  const auto first = static_cast<std::int32_t>(first_row);
  const auto rows = static_cast<std::int32_t>(height);
  // Each row is found through RowOffsets rather than where the previous one ended: rows that do
  // not depend on each other let the processor work on several at once.
  if (width == image.BoxWidth) {
    for (std::int32_t k = 0; k < rows; ++k, dst += frame.stride) {
      chardraw::WholeRow(image.Row(first + k), dst, image.BoxWidth, op);
    }
  } else {
    const auto from = static_cast<std::int32_t>(skip);
    const auto count = static_cast<std::int32_t>(width);
    for (std::int32_t k = 0; k < rows; ++k, dst += frame.stride) {
      chardraw::ClippedRow(image.Row(first + k), dst, from, count, op);
    }
  }
}
