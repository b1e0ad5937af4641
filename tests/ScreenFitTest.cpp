#include "platform/present/ScreenFit.h"

#include <gtest/gtest.h>

namespace {

// A work area below a panel 27 high on a screen of 1920 × 1080.
constexpr TRect kArea{0, 27, 1920, 1080};

TEST(ScreenFit, ARectangleIsMovedAsLittleAsItTakesToLieInTheArea) {
  struct Case {
    TRect rect;
    TRect expected;
  };
  const Case cases[] = {
      {{100, 100, 870, 950}, {100, 100, 870, 950}},        // inside: stays
      {{576, 271, 1346, 1121}, {576, 230, 1346, 1080}},    // below the bottom: up
      {{-40, 0, 730, 850}, {0, 27, 770, 877}},             // left of the screen, under the panel
      {{1500, 500, 2270, 1350}, {1150, 230, 1920, 1080}},  // past the right and the bottom
      {{0, 27, 1920, 1080}, {0, 27, 1920, 1080}},          // the whole area
      {{300, 300, 2300, 1400}, {0, 27, 2000, 1127}},       // larger: its corner at the area's
  };
  for (const Case& c : cases) {
    const TRect moved = MovedInto(c.rect, kArea);
    EXPECT_EQ(moved, c.expected) << c.rect.Left << ", " << c.rect.Top << " -> " << moved.Left
                                 << ", " << moved.Top;
  }
}

TEST(ScreenFit, AResizedRectangleKeepsItsCentreWhereTheAreaLetsIt) {
  struct Case {
    TRect rect;
    int width, height;
    TRect expected;
  };
  const Case cases[] = {
      // Scale 1 to 2 in the middle of the screen: about the same centre.
      {{767, 322, 1153, 760}, 770, 850, {575, 116, 1345, 966}},
      // And back: the centre is the same again.
      {{575, 116, 1345, 966}, 386, 438, {767, 322, 1153, 760}},
      // Near the bottom: as far up as it takes, the centre kept across.
      {{767, 600, 1153, 1038}, 770, 850, {575, 230, 1345, 1080}},
      // Near the top-left corner: down and right into the area.
      {{0, 27, 386, 465}, 770, 850, {0, 27, 770, 877}},
      // An odd difference: grown and shrunk back, the rectangle is where it was.
      {{10, 100, 13, 103}, 6, 6, {9, 99, 15, 105}},
      {{9, 99, 15, 105}, 3, 3, {10, 100, 13, 103}},
  };
  for (const Case& c : cases) {
    const TRect r = ResizedAboutCentre(c.rect, c.width, c.height, kArea);
    EXPECT_EQ(r, c.expected) << c.rect.Left << ", " << c.rect.Top << " at " << c.width << " x "
                             << c.height << " -> " << r.Left << ", " << r.Top;
  }
}

TEST(ScreenFit, FullscreenShowsThePictureAtTheLargestWholeFactorCentred) {
  struct Case {
    int screen_width, screen_height;
    ScreenLayout expected;
  };
  const Case cases[] = {
      {1920, 1080, {2, 576, 128}}, {1280, 1024, {2, 256, 100}}, {1366, 768, {1, 491, 178}},
      {2560, 1440, {3, 704, 102}}, {3840, 2160, {5, 960, 50}},  {384, 412, {1, 0, 0}},
      {1152, 412, {1, 384, 0}},   // the height decides
      {300, 300, {1, -42, -56}},  // too small even for 1: 1, centred, cut on all sides
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CentredOnScreen(384, 412, c.screen_width, c.screen_height), c.expected)
        << c.screen_width << " x " << c.screen_height;
  }
  EXPECT_EQ(CentredOnScreen(0, 412, 1920, 1080), ScreenLayout{});
}

}  // namespace
