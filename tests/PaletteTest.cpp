/*
 * Checks that NearestIndex picks the closest entry, 14 going to 10 rather than 20, and the lower
 * index among equals.
 */
#include "platform/present/Palette.h"

#include <gtest/gtest.h>

TEST(LogPalette, NearestIndexPrefersExactThenLowestOnTies) {
  PaletteEntry entries[3] = {{10, 10, 10, 0}, {20, 20, 20, 0}, {20, 20, 20, 0}};
  TLogPalette palette(entries, 3);
  EXPECT_EQ(palette.NearestIndex(20, 20, 20), 1);
  EXPECT_EQ(palette.NearestIndex(14, 14, 14), 0);
  EXPECT_EQ(palette.NearestIndex(16, 16, 16), 1);
}
