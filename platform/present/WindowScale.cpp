/*
 * Chooses the whole factor windows are drawn at and converts to and from it. ChooseWindowScale
 * starts from the setting or an automatic factor and caps it with LargestFittingScale; both
 * measure through LargestScaleIn, at nine and at ten tenths of the area. The functions keep no
 * state, so the caller holds the chosen factor.
 */
#include "platform/present/WindowScale.h"

#include <algorithm>
#include <charconv>

namespace {
// Division in C++ cuts towards zero, so a negative remainder takes one more off: -1 by 2 gives
// quotient 0, remainder -1, result -1. The divisor must be positive.
int FloorDiv(int value, int divisor) {
  const int quotient = value / divisor;
  return value % divisor < 0 ? quotient - 1 : quotient;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

bool Known(const WindowSize& window, const TRect& area) {
  return window.client_width > 0 && window.client_height > 0 && area.Width() > 0 &&
         area.Height() > 0;
}

// The largest factor at which the window fits in tenths/10 of the area, in 64 bits.
int LargestScaleIn(const WindowSize& window, const TRect& area, long long tenths) {
  auto fits = [&](long long n) {
    // Only the client area grows with n, the frame is added once. Both sides are times ten to stay
    // in whole numbers: a client 640 wide with a frame of 10 needs 12900 at factor 2, and nine
    // tenths of 1920 give 17280.
    return 10 * (n * window.client_width + window.frame_width) <= tenths * area.Width() &&
           10 * (n * window.client_height + window.frame_height) <= tenths * area.Height();
  };
  // Factor 1 is taken untested, so a window too large for the area still gets 1.
  int scale = 1;
  while (scale < kMaxWindowScale && fits(scale + 1)) ++scale;
  return scale;
}
}  // namespace

int LargestFittingScale(const WindowSize& window, const TRect& area) {
  return Known(window, area) ? LargestScaleIn(window, area, 10) : kMaxWindowScale;
}

int ChooseWindowScale(int setting, const WindowSize& window, const TRect& work_area,
                      int display_factor) {
  const int automatic = Known(window, work_area) ? LargestScaleIn(window, work_area, 9) : 1;
  // The display's factor may exceed what nine tenths hold; the next line still caps it at the
  // whole area.
  const int wanted = setting >= 1 ? setting : std::max(automatic, display_factor);
  return std::clamp(std::min(wanted, LargestFittingScale(window, work_area)), 1, kMaxWindowScale);
}

std::optional<int> ParseWindowScale(std::string_view text) {
  text = Trim(text);
  // The test on one character works only while kMaxWindowScale is a single digit.
  if (text.size() != 1 || text[0] < '0' || text[0] > '0' + kMaxWindowScale) return std::nullopt;
  return text[0] - '0';
}

int StepWindowScale(int scale, int step) {
  return std::clamp(scale + step, 1, kMaxWindowScale);
}

TPoint ToDesignPixels(TPoint physical, int scale) {
  if (scale <= 1) return physical;
  return TPoint{FloorDiv(physical.x, scale), FloorDiv(physical.y, scale)};
}

int XftScaleFactor(std::string_view resources) {
  int factor = 1;
  while (!resources.empty()) {
    const std::size_t end = resources.find('\n');
    std::string_view line = resources.substr(0, end);
    resources.remove_prefix(end == std::string_view::npos ? resources.size() : end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != "Xft.dpi") continue;
    const std::string_view value = Trim(line.substr(colon + 1));
    double dpi = 0;
    const auto [at, error] = std::from_chars(value.data(), value.data() + value.size(), dpi);
    if (error != std::errc() || at != value.data() + value.size() || !(dpi > 0)) continue;
    // The cast drops the fraction: 144 dpi gives 1, 192 gives 2, and 72 gives 0, raised to 1. A
    // later valid line replaces an earlier one.
    factor = std::clamp(static_cast<int>(dpi / 96.0), 1, kMaxWindowScale);
  }
  return factor;
}
