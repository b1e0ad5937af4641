// The window manager hints of the window frames: what the user may do with a window and which
// boxes its frame shows, from the form's border style and border icons.
#include <gtest/gtest.h>

#include "platform/sdl/SdlWindowFrame.h"

namespace {
// The Motif hints' function and decoration bits, as window managers read them.
enum : long { kResize = 2, kMove = 4, kMinimize = 8, kMaximize = 16, kClose = 32 };
enum : long { kBorder = 2, kHandles = 4, kTitle = 8, kMenu = 16, kMinBox = 32, kMaxBox = 64 };

struct FrameCase {
  const char* what;
  TBorderStyle style;
  TBorderIcons icons;
  bool maximized;
  long functions;
  long decorations;
};
}  // namespace

TEST(WindowFrame, HintsFollowBorderStyleAndIcons) {
  const FrameCase cases[] = {
      {"main form: system menu and minimize",
       TBorderStyle::bsSizeable,
       {true, true, false},
       false,
       kResize | kMove | kMinimize | kClose,
       kBorder | kHandles | kTitle | kMenu | kMinBox},
      {"main form restored maximized",
       TBorderStyle::bsSizeable,
       {true, true, false},
       true,
       kResize | kMove | kMinimize | kMaximize | kClose,
       kBorder | kHandles | kTitle | kMenu | kMinBox},
      {"all icons",
       TBorderStyle::bsSizeable,
       {true, true, true},
       false,
       kResize | kMove | kMinimize | kMaximize | kClose,
       kBorder | kHandles | kTitle | kMenu | kMinBox | kMaxBox},
      {"dialog border ignores the boxes",
       TBorderStyle::bsDialog,
       {true, true, true},
       false,
       kMove | kClose,
       kBorder | kTitle | kMenu},
      {"no system menu, no box at all",
       TBorderStyle::bsSizeable,
       {false, true, true},
       false,
       kResize | kMove,
       kBorder | kHandles | kTitle},
  };
  for (const FrameCase& c : cases) {
    TForm form(nullptr);
    form.BorderStyle = c.style;
    form.BorderIcons = c.icons;
    const std::array<long, 5> hints = MotifHints(FrameHintsOf(form), c.maximized);
    EXPECT_EQ(hints[0], 3) << c.what;  // functions and decorations given
    EXPECT_EQ(hints[1], c.functions) << c.what;
    EXPECT_EQ(hints[2], c.decorations) << c.what;
  }
  EXPECT_EQ(MotifHints(kMessageBoxFrame, false)[1], kMove | kClose);
  EXPECT_EQ(MotifHints(kMessageBoxFrame, false)[2], kBorder | kTitle | kMenu);
}
