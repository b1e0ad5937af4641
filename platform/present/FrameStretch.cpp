#include "platform/present/FrameStretch.h"

#include <algorithm>
#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

int StretchSource(int dst, int src_size, int dst_size) {
  const std::uint32_t step =
      (static_cast<std::uint32_t>(src_size) << 16) / static_cast<std::uint32_t>(dst_size);
  return static_cast<int>((step / 2 + static_cast<std::uint32_t>(dst) * step) >> 16);
}

std::vector<StretchKernel> AvailableStretchKernels() {
  std::vector<StretchKernel> kernels{StretchKernel::Plain};
#if defined(__x86_64__)
  // The byte shuffle came with SSSE3 (2006); the few x86-64 processors without it take the
  // destination pixels four at a time.
  if (__builtin_cpu_supports("ssse3")) kernels.push_back(StretchKernel::Shuffle);
#endif
  if (ProcessorHasByteTables()) kernels.push_back(StretchKernel::ByteTables);
  return kernels;
}

FrameStretch::FrameStretch(StretchKernel kernel) : kernel_(StretchKernel::Plain) {
  for (const StretchKernel available : AvailableStretchKernels()) {
    if (available <= kernel) kernel_ = available;
  }
}

namespace {
#if defined(__x86_64__)
// The four colours that the low four bytes of `indices` name, one load each: many processors
// gather slower than they load one by one.
inline __m128i LookUpFour(const std::uint32_t* table, std::uint64_t indices) {
  const auto colour = [&](int byte) {
    return _mm_cvtsi32_si128(static_cast<int>(table[(indices >> (8 * byte)) & 255]));
  };
  return _mm_unpacklo_epi64(_mm_unpacklo_epi32(colour(0), colour(1)),
                            _mm_unpacklo_epi32(colour(2), colour(3)));
}

// Four colours written `kScale` times each, to `kScale` vectors from `to` on.
template <int kScale>
__attribute__((target("ssse3"))) inline void StreamRepeated(__m128i* to, __m128i v) {
  if constexpr (kScale == 1) {
    _mm_stream_si128(to, v);
  } else if constexpr (kScale == 2) {
    _mm_stream_si128(to, _mm_unpacklo_epi32(v, v));
    _mm_stream_si128(to + 1, _mm_unpackhi_epi32(v, v));
  } else {
    _mm_stream_si128(to, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0)));
    _mm_stream_si128(to + 1, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 1, 1)));
    _mm_stream_si128(to + 2, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2)));
  }
}

// Sixteen pixels of the unscaled picture at a time, at a window scale of kScale 16 × kScale
// destination pixels: one shuffle picks their sixteen source pixels out of the row, they are
// looked up in the colour table once, repeated kScale times each in registers, and written to
// every row that shows them past the cache: the picture is read next by the display server,
// not by this process, and such stores neither read each line first nor push the process's own
// data out of the cache.
template <int kScale>
__attribute__((target("ssse3"))) void DrawGroups(const FrameStretch::Group* groups, int count,
                                                 const std::uint8_t* src,
                                                 const std::uint32_t* table, std::uint32_t* dst,
                                                 int dst_stride, int rows) {
  for (int i = 0; i < count; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + groups[i].first));
    const __m128i indices =
        _mm_shuffle_epi8(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(groups[i].pick)));
    const auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(indices));
    const auto high =
        static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(indices, indices)));
    const __m128i a = LookUpFour(table, low), b = LookUpFour(table, low >> 32),
                  c = LookUpFour(table, high), d = LookUpFour(table, high >> 32);
    for (int r = 0; r < rows; ++r) {
      auto* to = reinterpret_cast<__m128i*>(dst + std::ptrdiff_t{r} * dst_stride + 16 * kScale * i);
      StreamRepeated<kScale>(to, a);
      StreamRepeated<kScale>(to + kScale, b);
      StreamRepeated<kScale>(to + 2 * kScale, c);
      StreamRepeated<kScale>(to + 3 * kScale, d);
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
  wide_.clear();
  groups_.clear();
  groups_head_ = -1;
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
  if (kernel_ == StretchKernel::ByteTables) PrepareWideChunks(source_column_, src_width, wide_);
}

void FrameStretch::PrepareGroups(int head, int step) const {
  groups_.clear();
  groups_head_ = head;
  for (int x = head; x + 16 * step <= dst_width_; x += 16 * step) {
    Group group{source_column_[static_cast<std::size_t>(x)], {}};
    // The sixteen bytes read must lie inside the source row.
    if (group.first + 16 > static_cast<std::uint32_t>(src_width_)) return;
    for (int i = 0; i < 16; ++i) {
      const std::uint32_t offset =
          source_column_[static_cast<std::size_t>(x + i * step)] - group.first;
      if (offset > 15) {
        groups_.clear();
        return;
      }
      group.pick[i] = static_cast<std::uint8_t>(offset);
    }
    groups_.push_back(group);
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
#if defined(__x86_64__)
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
  // At a window scale of two or three, with the groups beginning at a square's edge, the
  // groups take sixteen pixels of the unscaled picture and repeat each in registers.
  const int step = (scale_ == 2 || scale_ == 3) && head % scale_ == 0 ? scale_ : 1;
  const bool shuffle = kernel_ >= StretchKernel::Shuffle;
  if (shuffle && groups_head_ != head) PrepareGroups(head, step);
  if (shuffle) {
    const int count = static_cast<int>(groups_.size());
    const auto draw = step == 3 ? DrawGroups<3> : step == 2 ? DrawGroups<2> : DrawGroups<1>;
    draw(groups_.data(), count, src, table, dst + x, dst_stride, rows);
    x += 16 * step * count;
  }
  // The rest of the row (a shrink: all of it) four pixels at a time.
  for (; x + 4 <= width; x += 4) {
    const auto pixel = [&](int at) { return static_cast<int>(table[src[column[at]]]); };
    const __m128i v = _mm_setr_epi32(pixel(x), pixel(x + 1), pixel(x + 2), pixel(x + 3));
    for (int r = 0; r < rows; ++r) {
      _mm_stream_si128(reinterpret_cast<__m128i*>(dst + std::ptrdiff_t{r} * dst_stride + x), v);
    }
  }
#endif
  for (; x < width; ++x) put(x);
}

void FrameStretch::Draw(const std::uint8_t* src, int src_stride, const std::uint32_t* table,
                        std::uint32_t* dst, int dst_stride, int src_top, int src_bottom) const {
  const auto [first, end] = DestinationRows(src_top, src_bottom);
  ColourBytes colours;
  if (!wide_.empty()) colours.Split(table);
  for (int y = first; y < end;) {
    // The destination rows that show one source row are written together.
    const int source = source_row_[static_cast<std::size_t>(y)];
    int below = y + 1;
    while (below < end && source_row_[static_cast<std::size_t>(below)] == source) ++below;
    const std::uint8_t* row = src + static_cast<std::ptrdiff_t>(source) * src_stride;
    std::uint32_t* to = dst + static_cast<std::ptrdiff_t>(y) * dst_stride;
    if (wide_.empty()) DrawRows(row, table, to, dst_stride, below - y);
#if defined(__x86_64__)
    else
      DrawWideRows(wide_, colours, row, to, dst_stride, below - y);
#endif
    y = below;
  }
#if defined(__x86_64__)
  _mm_sfence();
#endif
}
