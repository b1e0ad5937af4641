/*
 * Lays out a scroll bar in pixels from line counts, and turns pixel positions back into bar parts
 * and top lines. Make bounds its inputs first, so HitTest and TopForThumbAt can rely on ordered
 * edges.
 */
#include "platform/forms/ScrollBar.h"

#include <algorithm>

ScrollBarGeometry ScrollBarGeometry::Make(int length, int arrow, int total, int visible, int top) {
  ScrollBarGeometry g;
  g.length = std::max(0, length);
  g.arrow = std::clamp(arrow, 0, g.length / 2);
  g.track_begin = g.arrow;
  g.track_end = g.length - g.arrow;
  g.visible = std::max(1, visible);
  g.max_top = std::max(0, total - g.visible);
  g.top = std::clamp(top, 0, g.max_top);
  const int track = g.track_end - g.track_begin;
  // A positive max_top means total exceeds visible, so neither division below is by zero; the
  // track check keeps the clamp's bounds in order.
  g.enabled = g.max_top > 0 && track >= kMinimumThumb;
  if (!g.enabled) {
    g.thumb_begin = g.thumb_end = g.track_begin;
    return g;
  }
  // Long lines: 64-bit products.
  const int thumb = std::clamp(static_cast<int>(static_cast<long long>(track) * g.visible / total),
                               kMinimumThumb, track);
  // A track of 200 with 25 of 100 lines visible gives a thumb of 50, if the minimum allows, and
  // room 150; top 30 of 75 then lies 60 pixels down.
  const int room = track - thumb;
  // To the nearest pixel, as the way back goes to the nearest line.
  g.thumb_begin =
      g.track_begin +
      static_cast<int>((static_cast<long long>(room) * g.top + g.max_top / 2) / g.max_top);
  g.thumb_end = g.thumb_begin + thumb;
  return g;
}

ScrollBarPart ScrollBarGeometry::HitTest(int y) const {
  if (y < 0 || y >= length) return ScrollBarPart::None;
  if (y < track_begin) return ScrollBarPart::UpArrow;
  if (y >= track_end) return ScrollBarPart::DownArrow;
  if (!enabled) return ScrollBarPart::None;
  if (y < thumb_begin) return ScrollBarPart::PageUp;
  if (y >= thumb_end) return ScrollBarPart::PageDown;
  return ScrollBarPart::Thumb;
}

int ScrollBarGeometry::TopForThumbAt(int thumb_top) const {
  const int room = (track_end - track_begin) - (thumb_end - thumb_begin);
  // A thumb that fills the track cannot move, so the current top stands.
  if (!enabled || room <= 0) return top;
  const int offset = std::clamp(thumb_top - track_begin, 0, room);
  // To the nearest line, so that a thumb put back where it was shows the same line.
  return static_cast<int>((static_cast<long long>(offset) * max_top + room / 2) / room);
}
