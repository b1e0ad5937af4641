#include "platform/FrameStretch.h"

#include <algorithm>
#include <cstring>

#include "platform/FrameExpand.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Copies at least n pixels, in blocks of kBlock: up to kBlock - 1 more than asked for are read
// and written.
constexpr int kBlock = 16;
inline void CopyBlocks(const std::uint32_t* from, int n, std::uint32_t* to) {
  for (int i = 0; i < n; i += kBlock) std::memcpy(to + i, from + i, kBlock * sizeof *to);
}

// Copies a laid-out row to the window's picture. The picture is written whole and read next by
// the display server, not by this process: stores that pass the cache neither read each line
// first nor push the process's own data out of it.
inline void StreamRow(const std::uint32_t* from, int n, std::uint32_t* to) {
#if defined(__SSE2__)
  int i = 0;
  for (; i < n && (reinterpret_cast<std::uintptr_t>(to + i) & 15) != 0; ++i) to[i] = from[i];
  for (; i + 4 <= n; i += 4) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + i),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
  }
  for (; i < n; ++i) to[i] = from[i];
#else
  std::memcpy(to, from, static_cast<std::size_t>(n) * sizeof *to);
#endif
}

inline void StreamsDone() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}
}  // namespace

int StretchSource(int dst, int src_size, int dst_size) {
  const std::uint32_t step =
      (static_cast<std::uint32_t>(src_size) << 16) / static_cast<std::uint32_t>(dst_size);
  return static_cast<int>((step / 2 + static_cast<std::uint32_t>(dst) * step) >> 16);
}

void FrameStretch::Prepare(int src_width, int src_height, int dst_width, int dst_height,
                           int scale) {
  scale = std::max(1, scale);
  if (src_width == src_width_ && src_height == src_height_ && dst_width * scale == dst_width_ &&
      dst_height * scale == dst_height_ && scale == scale_) {
    return;
  }
  src_width_ = src_width;
  src_height_ = src_height;
  dst_width_ = dst_width * scale;
  dst_height_ = dst_height * scale;
  scale_ = scale;
  runs_.clear();
  source_row_.clear();
  // Room for the blocks read past the row's end.
  expanded_.assign(static_cast<std::size_t>(std::max(0, src_width)) + kBlock, 0);
  laid_out_.assign(static_cast<std::size_t>(std::max(0, dst_width_)), 0);
  if (src_width < 1 || src_height < 1 || dst_width < 1 || dst_height < 1) return;
  std::vector<int> repeat(static_cast<std::size_t>(src_width), 0);
  for (int x = 0; x < dst_width; ++x) {
    repeat[static_cast<std::size_t>(StretchSource(x, src_width, dst_width))] += scale;
  }
  Run run{0, 1};
  for (const int r : repeat) {
    if (r == 1) {
      ++run.singles;
    } else {
      runs_.push_back(Run{run.singles, r});
      run.singles = 0;
    }
  }
  if (run.singles > 0) runs_.push_back(run);
  for (int y = 0; y < dst_height_; ++y) {
    source_row_.push_back(StretchSource(y / scale, src_height, dst_height));
  }
}

void FrameStretch::DrawRow(const std::uint8_t* src, const std::uint32_t* table,
                           std::uint32_t* dst) const {
  // The row is expanded first (the fast part: eight source pixels per load), then laid out in
  // blocks: a block that runs past a run is overwritten by the runs after it, and near the
  // row's end, where nothing may be written past it, pixel by pixel.
  ExpandFrame(src, 0, src_width_, 1, table, expanded_.data(), 0);
  const std::uint32_t* from = expanded_.data();
  std::uint32_t* const end = dst + dst_width_;
  for (const Run run : runs_) {
    if (end - dst >= run.singles + kBlock) {
      CopyBlocks(from, run.singles, dst);
    } else {
      std::copy_n(from, run.singles, dst);
    }
    from += run.singles;
    dst += run.singles;
    if (run.repeat != 1) {
      dst = std::fill_n(dst, run.repeat, *from);
      ++from;
    }
  }
}

std::pair<int, int> FrameStretch::DestinationRows(int src_top, int src_bottom) const {
  // Source rows appear in order, so the rows showing the band are one band too.
  const auto first = std::lower_bound(source_row_.begin(), source_row_.end(), src_top);
  const auto end = std::lower_bound(first, source_row_.end(), src_bottom);
  return {static_cast<int>(first - source_row_.begin()),
          static_cast<int>(end - source_row_.begin())};
}

void FrameStretch::Draw(const std::uint8_t* src, int src_stride, const std::uint32_t* table,
                        std::uint32_t* dst, int dst_stride, int src_top, int src_bottom) const {
  const auto [first, end] = DestinationRows(src_top, src_bottom);
  for (int y = first; y < end; ++y) {
    const auto i = static_cast<std::size_t>(y);
    // A destination row that shows the same source row as the one above takes the row laid out
    // for that one.
    if (y == first || source_row_[i] != source_row_[i - 1]) {
      DrawRow(src + static_cast<std::ptrdiff_t>(source_row_[i]) * src_stride, table,
              laid_out_.data());
    }
    StreamRow(laid_out_.data(), dst_width_, dst + static_cast<std::ptrdiff_t>(y) * dst_stride);
  }
  StreamsDone();
}
