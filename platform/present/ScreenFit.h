// Where a window goes so that the screen shows all of it, and how a window filling the screen
// lays out its picture.
#pragma once

#include "platform/services/Types.h"

// The rectangle moved as little as it takes to lie within the area; where it is larger than the
// area, its left or top edge is the area's.
TRect MovedInto(const TRect& rect, const TRect& area);

// A rectangle of the new size about the centre of `rect`, moved into the area.
TRect ResizedAboutCentre(const TRect& rect, int width, int height, const TRect& area);

// A picture of width × height on a screen of its own: shown at the largest whole factor that
// fits (at least 1), centred, with its top-left corner at (left, top) of the screen.
struct ScreenLayout {
  int scale = 1;
  int left = 0;
  int top = 0;
  friend bool operator==(const ScreenLayout&, const ScreenLayout&) = default;
};
ScreenLayout CentredOnScreen(int width, int height, int screen_width, int screen_height);
