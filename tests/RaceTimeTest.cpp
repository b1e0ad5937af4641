// The race clock's time: the carry from hundredths to seconds to minutes, the comparison of
// records as the files hold them, and the hundredths as the strip and the caption write them.
#include <gtest/gtest.h>

#include "app/RaceTime.h"

namespace {

TEST(RaceTime, AHundredthCarriesIntoSecondsAndMinutes) {
  const struct {
    RaceTime before, after;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 0, 98}, {0, 0, 99}},
      {{0, 0, 99}, {0, 1, 0}},
      {{0, 58, 99}, {0, 59, 0}},
      {{0, 59, 98}, {0, 59, 99}},
      {{0, 59, 99}, {1, 0, 0}},
      // Minutes have no bound.
      {{59, 59, 99}, {60, 0, 0}},
      {{125, 59, 99}, {126, 0, 0}},
      // Sixty seconds carry on any frame, not only on one whose hundredths carried.
      {{0, 60, 5}, {1, 0, 6}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextHundredth(c.before), c.after)
        << c.before.Min << ":" << c.before.Sec << "." << c.before.Cent;
  }
}

TEST(RaceTime, OneHundredthPerFrameCountsTheFrames) {
  RaceTime time;
  for (int frame = 0; frame < 7 * 6000 + 123; ++frame) time = NextHundredth(time);
  EXPECT_EQ(time, (RaceTime{7, 1, 23}));
  EXPECT_EQ(Hundredths(time), 7 * 6000 + 123);
  // Far beyond 32 bits of hundredths.
  EXPECT_EQ(Hundredths(RaceTime{2147483647, 59, 99}), 2147483647LL * 6000 + 5999);
}

TEST(RaceTime, ARecordIsBetterFieldByFieldAsTheFileHoldsIt) {
  const struct {
    RaceTime a, b;
    bool better;
  } cases[] = {
      {{1, 2, 3}, {1, 2, 4}, true},
      {{1, 2, 3}, {1, 2, 3}, false},  // a tie is no record
      {{1, 2, 4}, {1, 2, 3}, false},
      {{1, 1, 99}, {1, 2, 0}, true},
      {{0, 59, 99}, {1, 0, 0}, true},
      {{1, 0, 0}, {0, 59, 99}, false},
      {{58, 0, 0}, {59, 59, 99}, true},
      // A file's seconds beyond 59 still compare after the minutes: 0 min 75 s beats 1 min 10 s,
      // though it is more hundredths.
      {{0, 75, 0}, {1, 10, 0}, true},
      {{-1, 0, 0}, {0, 0, 0}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsBetter(c.a, c.b), c.better)
        << c.a.Min << ":" << c.a.Sec << "." << c.a.Cent << " against " << c.b.Min << ":" << c.b.Sec
        << "." << c.b.Cent;
  }
}

TEST(RaceTime, HundredthsAreWrittenWithTwoDigits) {
  const struct {
    std::int32_t cent;
    const char* text;
  } cases[] = {{0, "00"},
               {5, "05"},
               {9, "09"},
               {10, "10"},
               {99, "99"},
               // A file's hundredths below 0 are below 10 too.
               {-5, "0-5"}};
  for (const auto& c : cases) EXPECT_EQ(HundredthsText(c.cent), c.text) << c.cent;
}

}  // namespace
