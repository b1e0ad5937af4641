// The whole factor every window is drawn at, so that the game fits large and dense screens.
//
// Windows keep their designed sizes and coordinates: layouts, placements, mouse positions and
// everything the program sees stay in designed pixels, and only what reaches the screen is
// scale times as large. A setting of 0 is automatic: the largest factor at which the main
// window fits in three quarters of the work area, and at least the display's own scale factor;
// 1 to 8 are that factor.
#pragma once

#include <optional>
#include <string_view>

#include "platform/Types.h"

constexpr int kMaxWindowScale = 8;

// The factor for a setting, for a window of the designed outer size on a screen whose work area
// is given; display_factor is what the display reports (1 when nothing).
int ChooseWindowScale(int setting, int width, int height, const TRect& work_area,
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
