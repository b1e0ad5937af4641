#include "platform/present/KeptFrame.h"

#include <cstddef>
#include <cstring>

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
    std::memcpy(pixels_.data(), frame.pixels, pixels_.size());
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
