#include "platform/present/WindowScale.h"

#include <gtest/gtest.h>

namespace {

// The main window: its designed client area (menu bar included) and a frame of openbox's kind.
constexpr WindowSize kWindow{384, 412, 2, 26};

TEST(WindowScale, AutomaticIsTheLargestWholeWindowInNineTenthsOfTheWorkArea) {
  struct Case {
    TRect work_area;
    int display_factor;
    int expected;
  };
  const Case cases[] = {
      {{0, 0, 1280, 1024}, 1, 2},
      {{0, 0, 1366, 768}, 1, 1},
      {{0, 0, 1920, 1080}, 1, 2},
      {{0, 27, 1920, 1080}, 1, 2},  // a desktop's panel above: 1053 high
      {{0, 0, 1920, 1200}, 1, 2},
      {{0, 0, 2560, 1440}, 1, 3},
      {{0, 0, 3840, 2160}, 1, 4},
      {{0, 0, 1024, 768}, 1, 1},
      {{0, 0, 1920, 945}, 1, 2},  // 850 high at 2 is nine tenths of 944.4
      {{0, 0, 1920, 944}, 1, 1},
      {{0, 0, 856, 2000}, 1, 2},  // 770 wide at 2 is nine tenths of 855.6
      {{0, 0, 855, 2000}, 1, 1},
      {{1920, 0, 5760, 2160}, 1, 4},  // a second screen, right of the first
      {{0, 0, 30000, 30000}, 1, 8},
      {{0, 0, 300, 200}, 1, 1},  // too small even for 1: still 1
      {{0, 0, 0, 0}, 1, 1},
      {{0, 0, 0, 0}, 3, 3},
      {{0, 0, 1920, 1080}, 2, 2},  // the display's factor where it fits the screen
      {{0, 0, 3840, 2160}, 3, 4},
      {{0, 0, 1920, 1200}, 3, 2},  // 3 does not fit: the largest that does
      {{0, 0, 1024, 768}, 2, 1},
      {{0, 0, 1024, 768}, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseWindowScale(0, kWindow, c.work_area, c.display_factor), c.expected)
        << c.work_area.Width() << " x " << c.work_area.Height() << ", display factor "
        << c.display_factor;
  }
}

TEST(WindowScale, TheFrameCountsButIsNotScaled) {
  // 2 × 412 = 824: with a frame of 26 the window needs 850, with 100 it needs 924.
  const TRect area{0, 0, 1920, 1000};  // nine tenths: 900
  EXPECT_EQ(ChooseWindowScale(0, WindowSize{384, 412, 2, 26}, area, 1), 2);
  EXPECT_EQ(ChooseWindowScale(0, WindowSize{384, 412, 2, 100}, area, 1), 1);
  EXPECT_EQ(LargestFittingScale(WindowSize{384, 412, 2, 26}, TRect{0, 0, 1920, 1262}), 3);
  EXPECT_EQ(LargestFittingScale(WindowSize{384, 412, 2, 26}, TRect{0, 0, 1920, 1261}), 2);
  EXPECT_EQ(LargestFittingScale(WindowSize{384, 412, 12, 0}, TRect{0, 0, 1163, 5000}), 2);
  EXPECT_EQ(LargestFittingScale(WindowSize{384, 412, 12, 0}, TRect{0, 0, 1164, 5000}), 3);
}

TEST(WindowScale, ASetFactorIsTakenUpToTheLargestTheWorkAreaHolds) {
  struct Case {
    int setting;
    TRect work_area;
    int expected;
  };
  const Case cases[] = {
      {1, {0, 0, 800, 600}, 1},  // even where not even 1 fits
      {1, {0, 0, 3840, 2160}, 1},
      {2, {0, 0, 1920, 1080}, 2},
      {3, {0, 0, 1920, 1080}, 2},  // 1262 high: lowered
      {8, {0, 0, 1280, 1024}, 2},
      {8, {0, 0, 2560, 1440}, 3},  // the whole work area, not nine tenths: 3 needs 1262
      {4, {0, 0, 3840, 2160}, 4},
      {8, {0, 0, 30000, 30000}, 8},
      {99, {0, 0, 30000, 30000}, kMaxWindowScale},
      {5, {0, 0, 0, 0}, 5},  // no work area known: as set
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseWindowScale(c.setting, kWindow, c.work_area, 3), c.expected)
        << c.setting << " on " << c.work_area.Width() << " x " << c.work_area.Height();
  }
}

TEST(WindowScale, SettingsAreTheDigitsZeroToEight) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"0", 0},
      {"1", 1},
      {"8", 8},
      {" 2 ", 2},
      {"9", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"02", std::nullopt},
      {"2x", std::nullopt},
      {"auto", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseWindowScale(text), expected) << text;
}

TEST(WindowScale, StepsStayWithinOneToEight) {
  EXPECT_EQ(StepWindowScale(1, 1), 2);
  EXPECT_EQ(StepWindowScale(8, 1), 8);
  EXPECT_EQ(StepWindowScale(2, -1), 1);
  EXPECT_EQ(StepWindowScale(1, -1), 1);
}

TEST(WindowScale, ScreenPixelsMapBackToTheDesignedPixelThatShowsThem) {
  struct Case {
    TPoint physical;
    int scale;
    TPoint expected;
  };
  const Case cases[] = {
      {{0, 0}, 2, {0, 0}},         {{1, 1}, 2, {0, 0}},     {{2, 3}, 2, {1, 1}},
      {{767, 823}, 2, {383, 411}}, {{-1, -2}, 2, {-1, -1}}, {{-3, -4}, 2, {-2, -2}},
      {{11, 12}, 3, {3, 4}},       {{-1, 5}, 3, {-1, 1}},   {{5, -7}, 1, {5, -7}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToDesignPixels(c.physical, c.scale), c.expected)
        << c.physical.x << ", " << c.physical.y << " at " << c.scale;
  }
}

TEST(WindowScale, XftDpiGivesAWholeFactor) {
  const std::pair<const char*, int> cases[] = {
      {"", 1},
      {"Xft.dpi:\t192\n", 2},
      {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 1},
      {"Xft.dpi: 288", 3},
      {"Xft.dpi:\t96.0\n", 1},
      {"Xft.dpi:\tlarge\n", 1},
      {"Xft.dpi:\t-192\n", 1},
      {"Xft.dpi:\t100000\n", kMaxWindowScale},
      {"*Xft.dpi:\t192\nXcursor.size: 48\n", 1},  // a pattern, not the resource
      {"Xft.dpix:\t192\n", 1},
  };
  for (const auto& [resources, expected] : cases) {
    EXPECT_EQ(XftScaleFactor(resources), expected) << resources;
  }
}

}  // namespace
