// The whole factor every window is drawn at, so that the game fits large and dense screens.
//
// Windows keep their designed sizes and coordinates: layouts, placements, mouse positions and
// everything the program sees stay in designed pixels, and only what reaches the screen is
// scale times as large. A setting of 0 is automatic: the largest factor at which the main
// window, its frame included, fits in nine tenths of the work area, and at least the display's
// own scale factor; 1 to 8 are that factor. No factor is larger than the work area can hold.
#pragma once

#include <optional>
#include <string_view>

#include "platform/services/Types.h"

constexpr int kMaxWindowScale = 8;

// A window as the screen has to hold it: its client area in designed pixels, which the scale
// enlarges, and the window manager's frame around it, which stays as it is.
struct WindowSize {
  int client_width = 0;
  int client_height = 0;
  int frame_width = 0;   // left and right together
  int frame_height = 0;  // top and bottom together
};

// The largest factor at which the whole window fits in the area; 1 when none does, and
// kMaxWindowScale for an empty (unknown) area or window.
int LargestFittingScale(const WindowSize& window, const TRect& area);

// The factor for a setting on a screen whose work area is given; display_factor is what the
// display reports (1 when nothing). A factor the work area cannot hold is lowered to the
// largest it can.
int ChooseWindowScale(int setting, const WindowSize& window, const TRect& work_area,
                      int display_factor);

// A setting as written: "0" to "8"; none for anything else.
std::optional<int> ParseWindowScale(std::string_view text);

// The factor one step larger (step 1) or smaller (-1), within 1 .. kMaxWindowScale.
int StepWindowScale(int scale, int step);

// A point on the screen's pixels, relative to a window's client area, in designed pixels:
// the designed pixel that shows it, also left of or above the area.
TPoint ToDesignPixels(TPoint physical, int scale);

// The whole factor an Xft.dpi resource asks for (96 dpi being 1), from the X resource
// database's text; 1 when it names none.
int XftScaleFactor(std::string_view resources);
