// The line said when no display opens: it names what was tried, and a display that was named
// is a connection that failed, not a variable to set.
#include "platform/sdl/NoDisplayText.h"

#include <gtest/gtest.h>

namespace {

TEST(NoDisplayText, NamesTheDisplaysTriedOrThatNoneIsSet) {
  const struct {
    const char* display;
    const char* wayland;
    const char* tried;
    std::string text;
  } cases[] = {
      {nullptr, nullptr, "x11, wayland",
       "velmorta: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set (tried x11, "
       "wayland)"},
      {"", "", "",
       "velmorta: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set "
       "(tried no video driver)"},
      {":39", nullptr, "x11, wayland",
       "velmorta: no display to open: the connection to DISPLAY=:39 failed (tried x11, wayland)"},
      {"foo:bar", "", "x11",
       "velmorta: no display to open: the connection to DISPLAY=foo:bar failed (tried x11)"},
      {nullptr, "wayland-9", "wayland",
       "velmorta: no display to open: the connection to WAYLAND_DISPLAY=wayland-9 failed (tried "
       "wayland)"},
      {":1", "w", "x11, wayland",
       "velmorta: no display to open: the connection to DISPLAY=:1 and to WAYLAND_DISPLAY=w failed "
       "(tried x11, wayland)"},
      {"\x1b]0;x\a", nullptr, "x11",
       "velmorta: no display to open: the connection to DISPLAY=\\x1B]0;x\\x07 failed (tried x11)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NoDisplayText(c.display, c.wayland, c.tried), c.text)
        << (c.display ? c.display : "(unset)");
  }
}

}  // namespace
