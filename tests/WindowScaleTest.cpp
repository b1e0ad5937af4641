#include "platform/WindowScale.h"

#include <gtest/gtest.h>

namespace {

// The main window's designed outer size.
constexpr int kWidth = 384;
constexpr int kHeight = 437;

TEST(WindowScale, AutomaticIsTheLargestFitInThreeQuartersOfTheWorkArea) {
  struct Case {
    TRect work_area;
    int display_factor;
    int expected;
  };
  const Case cases[] = {
      {{0, 0, 1024, 768}, 1, 1},
      {{0, 0, 1920, 1050}, 1, 1},  // 874 high at 2 passes 787
      {{0, 0, 1920, 1166}, 1, 2},  // 874 is at most 3/4 of 1166
      {{0, 0, 1920, 1165}, 1, 1},
      {{0, 0, 1024, 2000}, 1, 2},  // 768 is 3/4 of 1024
      {{0, 0, 1023, 2000}, 1, 1},
      {{0, 24, 2560, 1440}, 1, 2},  // a panel above: the work area is 1416 high
      {{0, 0, 3840, 2100}, 1, 3},
      {{1920, 0, 5760, 2160}, 1, 3},  // a second screen, right of the first
      {{0, 0, 7680, 4320}, 1, 7},
      {{0, 0, 30000, 30000}, 1, 8},
      {{0, 0, 300, 200}, 1, 1},  // too small even for 1: still 1
      {{0, 0, 0, 0}, 1, 1},
      {{0, 0, 1024, 768}, 2, 2},  // the display's factor, although the window does not fit
      {{0, 0, 3840, 2100}, 2, 3},
      {{0, 0, 1024, 768}, 20, 8},
      {{0, 0, 1024, 768}, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseWindowScale(0, kWidth, kHeight, c.work_area, c.display_factor), c.expected)
        << c.work_area.Width() << " x " << c.work_area.Height() << ", display factor "
        << c.display_factor;
  }
}

TEST(WindowScale, ASetFactorIsTakenAsItIs) {
  const TRect small{0, 0, 800, 600};
  for (int setting = 1; setting <= kMaxWindowScale; ++setting) {
    EXPECT_EQ(ChooseWindowScale(setting, kWidth, kHeight, small, 3), setting);
  }
  EXPECT_EQ(ChooseWindowScale(99, kWidth, kHeight, small, 1), kMaxWindowScale);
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
