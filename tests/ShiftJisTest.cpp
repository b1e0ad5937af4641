#include "platform/text/ShiftJis.h"

#include <gtest/gtest.h>

TEST(ShiftJis, ConvertsKanaKanjiAndHalfWidthKana) {
  // "最高ﾀｲﾑ" in CP932: 最 8DC5, 高 8D82, then half-width katakana B0-DF single bytes.
  EXPECT_EQ(ShiftJisToUtf8("\x8D\xC5\x8D\x82\xC0\xB2\xD1"), "最高ﾀｲﾑ");
  EXPECT_EQ(ShiftJisToUtf8("Readme"), "Readme");
  EXPECT_EQ(ShiftJisToUtf8(""), "");
  // CP932's own extensions, such as the circled digit one (8740).
  EXPECT_EQ(ShiftJisToUtf8("\x87\x40"), "①");
}

TEST(ShiftJis, InvalidBytesBecomeReplacementCharactersAndTheRestSurvives) {
  EXPECT_EQ(ShiftJisToUtf8("A\x80"
                           "B"),
            "A\xEF\xBF\xBD"
            "B");
  // A lead byte cut off at the end.
  EXPECT_EQ(ShiftJisToUtf8("ok\x8D"), "ok\xEF\xBF\xBD");
}
