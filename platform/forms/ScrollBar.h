// The geometry of a vertical scroll bar: an arrow button at either end and between them the
// track, in which the thumb's size shows how much of the content is in view and its place which
// line is shown first. Lengths and places are pixels from the top of the bar.
#pragma once

enum class ScrollBarPart { None, UpArrow, DownArrow, PageUp, PageDown, Thumb };

struct ScrollBarGeometry {
  static constexpr int kMinimumThumb = 8;

  // A bar `length` pixels long with arrows of `arrow` pixels (smaller when the bar is too short
  // for both), for `total` lines of which `visible` are in view from line `top` on (clamped).
  static ScrollBarGeometry Make(int length, int arrow, int total, int visible, int top);

  // There is something to scroll; otherwise the bar shows no thumb and takes no clicks.
  bool enabled = false;
  int length = 0;
  int arrow = 0;  // the arrows run from 0 to arrow and from length - arrow to length
  int track_begin = 0;
  int track_end = 0;
  int thumb_begin = 0;
  int thumb_end = 0;
  int top = 0;      // the first line shown, within 0..max_top
  int max_top = 0;  // the first line shown when the last line is at the bottom
  int visible = 1;  // lines in view, at least one: the page step

  ScrollBarPart HitTest(int y) const;
  // The first line to show with the thumb's top at thumb_top (pixels from the top of the bar).
  int TopForThumbAt(int thumb_top) const;
};
