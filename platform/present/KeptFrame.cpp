#include "platform/present/KeptFrame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {
// Copies `bytes` bytes, the whole aligned vectors past the cache: such a copy is read again
// only when the window is drawn anew, so writing it need neither fetch its lines first nor push
// the frame just read out of the cache.
void CopyPastTheCache(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes) {
#if defined(__x86_64__)
  const std::size_t head =
      std::min(bytes, (16 - reinterpret_cast<std::uintptr_t>(to) % 16) % std::size_t{16});
  std::memcpy(to, from, head);
  std::size_t done = head;
  for (; done + 16 <= bytes; done += 16) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + done),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done)));
  }
  _mm_sfence();
  std::memcpy(to + done, from + done, bytes - done);
#else
  std::memcpy(to, from, bytes);
#endif
}
}  // namespace

std::pair<int, int> KeptFrame::Take(const FrameView& frame) {
  if (!frame.pixels || frame.width <= 0 || frame.height <= 0 || frame.stride < frame.width) {
    return {0, 0};
  }
  const bool resized = width_ != frame.width || height_ != frame.height;
  if (frame.unchanged && !resized) return {0, 0};
  width_ = frame.width;
  height_ = frame.height;
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  const auto row_bytes = static_cast<std::size_t>(width_);
  const bool compare = !resized && !frame.moved;
  if (!compare && frame.stride == width_) {
    // Rows without gaps between them: one copy, which the processor streams faster than many.
    CopyPastTheCache(pixels_.data(), frame.pixels, pixels_.size());
    return {0, height_};
  }
  int top = height_;
  int bottom = 0;
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* from = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
    std::uint8_t* to = pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_;
    if (compare && std::memcmp(from, to, row_bytes) == 0) continue;
    std::memcpy(to, from, row_bytes);
    if (top > y) top = y;
    bottom = y + 1;
  }
  return top < bottom ? std::pair{top, bottom} : std::pair{0, 0};
}
