/*
 * Allocates a frame's zeroed pixels and cuts corner views to its size.
 */
#include "engine/Frame.h"

#include <algorithm>
#include <new>

namespace {
constexpr long long kLargestFrame = 1LL << 30;
}  // namespace

Frame::Frame(int width, int height) : width_(width), height_(height) {
  // Widened before multiplying, since 65536 × 65536 would overflow int.
  const long long bytes = static_cast<long long>(width) * height;
  if (width > 0 && height > 0 && bytes <= kLargestFrame) {
    // When memory runs out, nothrow leaves pixels_ null, which HasPixels() reports.
    pixels_.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes)]());
  }
}

FrameView Frame::Corner(int width, int height) {
  FrameView view = View();
  view.width = std::min(width, width_);
  view.height = std::min(height, height_);
  return view;
}
