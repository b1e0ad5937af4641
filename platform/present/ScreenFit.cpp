#include "platform/present/ScreenFit.h"

#include <algorithm>

namespace {
// Half of a difference, rounded towards zero: a rectangle grown and shrunk back by the same
// odd amount comes back to where it was.
int HalfOf(int value) {
  return value / 2;
}

int MovedIntoRange(int start, int size, int from, int to) {
  return std::max(from, std::min(start, to - size));
}
}  // namespace

TRect MovedInto(const TRect& rect, const TRect& area) {
  const int width = rect.Width();
  const int height = rect.Height();
  const int left = MovedIntoRange(rect.Left, width, area.Left, area.Right);
  const int top = MovedIntoRange(rect.Top, height, area.Top, area.Bottom);
  return TRect{left, top, left + width, top + height};
}

TRect ResizedAboutCentre(const TRect& rect, int width, int height, const TRect& area) {
  const int left = rect.Left + HalfOf(rect.Width() - width);
  const int top = rect.Top + HalfOf(rect.Height() - height);
  return MovedInto(TRect{left, top, left + width, top + height}, area);
}

ScreenLayout CentredOnScreen(int width, int height, int screen_width, int screen_height) {
  if (width <= 0 || height <= 0) return ScreenLayout{};
  const int scale = std::max(1, std::min(screen_width / width, screen_height / height));
  return ScreenLayout{scale, HalfOf(screen_width - width * scale),
                      HalfOf(screen_height - height * scale)};
}
