#include "platform/present/FrameStretch.h"

#include <algorithm>
#include <cstddef>

#include "platform/present/FrameExpand.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

int StretchSource(int dst, int src_size, int dst_size) {
  const std::uint32_t step =
      (static_cast<std::uint32_t>(src_size) << 16) / static_cast<std::uint32_t>(dst_size);
  return static_cast<int>((step / 2 + static_cast<std::uint32_t>(dst) * step) >> 16);
}

namespace {
#if defined(__SSE2__)
// The byte shuffle came with SSSE3 (2006); the few x86-64 processors without it take the
// destination pixels one by one.
const bool kHaveShuffle = __builtin_cpu_supports("ssse3");
const bool kHaveGather = __builtin_cpu_supports("avx2");

// The source row's pixels looked up eight at a time where the processor gathers (AVX2).
__attribute__((target("avx2"))) void GatherRow(const std::uint8_t* src, int width,
                                               const std::uint32_t* table, std::uint32_t* dst) {
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m256i index =
        _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + x)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x),
                        _mm256_i32gather_epi32(reinterpret_cast<const int*>(table), index, 4));
  }
  for (; x < width; ++x) dst[x] = table[src[x]];
}

// Four destination pixels at a time, each group one shuffle of four expanded source pixels,
// written to every row that shows them past the cache: the picture is read next by the display
// server, not by this process, and such stores neither read each line first nor push the
// process's own data out of the cache.
__attribute__((target("ssse3"))) void ShuffleQuads(const FrameStretch::Quad* quads, int count,
                                                   const std::uint32_t* expanded,
                                                   std::uint32_t* dst, int dst_stride, int rows) {
  auto quad = [&](int i) __attribute__((target("ssse3"))) {
    const __m128i four =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(expanded + quads[i].first));
    return _mm_shuffle_epi8(four, _mm_loadu_si128(reinterpret_cast<const __m128i*>(quads[i].pick)));
  };
  int i = 0;
  // A whole cache line at a time, as the stores are combined by the line.
  for (; i + 4 <= count; i += 4) {
    const __m128i a = quad(i), b = quad(i + 1), c = quad(i + 2), d = quad(i + 3);
    for (int r = 0; r < rows; ++r) {
      auto* to = reinterpret_cast<__m128i*>(dst + std::ptrdiff_t{r} * dst_stride + 4 * i);
      _mm_stream_si128(to, a);
      _mm_stream_si128(to + 1, b);
      _mm_stream_si128(to + 2, c);
      _mm_stream_si128(to + 3, d);
    }
  }
  for (; i < count; ++i) {
    const __m128i v = quad(i);
    for (int r = 0; r < rows; ++r) {
      _mm_stream_si128(reinterpret_cast<__m128i*>(dst + std::ptrdiff_t{r} * dst_stride + 4 * i), v);
    }
  }
}
#endif
}  // namespace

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
  source_column_.clear();
  source_row_.clear();
  quads_.clear();
  quads_head_ = -1;
  if (src_width < 1 || src_height < 1 || dst_width < 1 || dst_height < 1) {
    dst_width_ = dst_height_ = 0;
    return;
  }
  for (int x = 0; x < dst_width_; ++x) {
    source_column_.push_back(
        static_cast<std::uint32_t>(StretchSource(x / scale, src_width, dst_width)));
  }
  for (int y = 0; y < dst_height_; ++y) {
    source_row_.push_back(StretchSource(y / scale, src_height, dst_height));
  }
  // Room for the four pixels a shuffle reads from the last column on.
  expanded_.assign(static_cast<std::size_t>(src_width) + 4, 0);
}

void FrameStretch::PrepareQuads(int head) const {
  quads_.clear();
  quads_head_ = head;
  for (int x = head; x + 4 <= dst_width_; x += 4) {
    Quad quad{source_column_[static_cast<std::size_t>(x)], {}};
    for (int i = 0; i < 4; ++i) {
      const std::uint32_t offset = source_column_[static_cast<std::size_t>(x + i)] - quad.first;
      if (offset > 3) {
        quads_.clear();
        return;
      }
      for (int b = 0; b < 4; ++b) quad.pick[4 * i + b] = static_cast<std::uint8_t>(4 * offset + b);
    }
    quads_.push_back(quad);
  }
}

std::pair<int, int> FrameStretch::DestinationRows(int src_top, int src_bottom) const {
  // Source rows appear in order, so the rows showing the band are one band too.
  const auto first = std::lower_bound(source_row_.begin(), source_row_.end(), src_top);
  const auto end = std::lower_bound(first, source_row_.end(), src_bottom);
  return {static_cast<int>(first - source_row_.begin()),
          static_cast<int>(end - source_row_.begin())};
}

void FrameStretch::DrawRows(const std::uint8_t* src, const std::uint32_t* table, std::uint32_t* dst,
                            int dst_stride, int rows) const {
  const std::uint32_t* const column = source_column_.data();
  const int width = dst_width_;
  // One destination pixel to every row.
  auto put = [&](int x) {
    const std::uint32_t p = table[src[column[x]]];
    for (int r = 0; r < rows; ++r) dst[std::ptrdiff_t{r} * dst_stride + x] = p;
  };
  int x = 0;
#if defined(__SSE2__)
  // The groups are written at aligned addresses, so the rows written together must share their
  // alignment; the pixels before the first aligned address are written one by one.
  const auto misalignment = [](const std::uint32_t* p) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(p) & 15);
  };
  if (rows > 1 && misalignment(dst) != misalignment(dst + dst_stride)) {
    for (int r = 0; r < rows; ++r) DrawRows(src, table, dst + std::ptrdiff_t{r} * dst_stride, 0, 1);
    return;
  }
  const int head = std::min(width, ((16 - misalignment(dst)) & 15) / 4);
  for (; x < head; ++x) put(x);
  if (kHaveShuffle && quads_head_ != head) PrepareQuads(head);
  if (kHaveShuffle && !quads_.empty()) {
    if (kHaveGather) {
      GatherRow(src, src_width_, table, expanded_.data());
    } else {
      ExpandFrame(src, 0, src_width_, 1, table, expanded_.data(), 0);
    }
    const int count = static_cast<int>(quads_.size());
    ShuffleQuads(quads_.data(), count, expanded_.data(), dst + x, dst_stride, rows);
    x += 4 * count;
  } else {
    for (; x + 4 <= width; x += 4) {
      const auto pixel = [&](int at) { return static_cast<int>(table[src[column[at]]]); };
      const __m128i v = _mm_setr_epi32(pixel(x), pixel(x + 1), pixel(x + 2), pixel(x + 3));
      for (int r = 0; r < rows; ++r) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + std::ptrdiff_t{r} * dst_stride + x), v);
      }
    }
  }
#endif
  for (; x < width; ++x) put(x);
}

void FrameStretch::Draw(const std::uint8_t* src, int src_stride, const std::uint32_t* table,
                        std::uint32_t* dst, int dst_stride, int src_top, int src_bottom) const {
  const auto [first, end] = DestinationRows(src_top, src_bottom);
  for (int y = first; y < end;) {
    // The destination rows that show one source row are written together.
    const int source = source_row_[static_cast<std::size_t>(y)];
    int below = y + 1;
    while (below < end && source_row_[static_cast<std::size_t>(below)] == source) ++below;
    DrawRows(src + static_cast<std::ptrdiff_t>(source) * src_stride, table,
             dst + static_cast<std::ptrdiff_t>(y) * dst_stride, dst_stride, below - y);
    y = below;
  }
#if defined(__SSE2__)
  _mm_sfence();
#endif
}
