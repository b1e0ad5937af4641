#include "platform/LineWrap.h"

#include <gtest/gtest.h>

namespace {

// Every character is 10 pixels wide, whatever its length in bytes.
int TenPerCharacter(std::string_view text) {
  int characters = 0;
  for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters * 10;
}

struct Case {
  const char* line;
  int width;
  std::vector<std::string> pieces;
};

TEST(LineWrap, BreaksJapaneseAnywhereAndAsciiWordsWhole) {
  const Case cases[] = {
      {"", 50, {""}},
      {"abc", 30, {"abc"}},
      {"あいうえおかき", 30, {"あいう", "えおか", "き"}},
      {"abc def", 50, {"abc ", "def"}},
      {"abc   def", 50, {"abc   ", "def"}},
      {"ファイル BestTime.dat に", 100, {"ファイル ", "BestTime.d", "at に"}},
      {"記録は BestTime に", 100, {"記録は ", "BestTime に"}},
      {"記録はBestに", 60, {"記録は", "Bestに"}},
      {"    上に進む", 60, {"    上に", "進む"}},
      {"    Readme", 60, {"    ", "Readme"}},
      // Narrower than one character: one character per piece all the same.
      {"あい", 5, {"あ", "い"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapLine(c.line, c.width, TenPerCharacter), c.pieces)
        << "'" << c.line << "' at " << c.width;
  }
}

TEST(LineWrap, PiecesKeepEveryByteInOrderAndFit) {
  const std::string line =
      "・最高タイムを更新すると「新記録」と表示され、記録は BestTime.dat に保存";
  for (int width = 10; width <= 400; width += 7) {
    const std::vector<std::string> pieces = WrapLine(line, width, TenPerCharacter);
    std::string joined;
    for (const std::string& piece : pieces) {
      joined += piece;
      std::string_view shown = piece;
      while (!shown.empty() && shown.back() == ' ') shown.remove_suffix(1);
      if (TenPerCharacter(shown) > 10) {
        EXPECT_LE(TenPerCharacter(shown), width) << "'" << piece << "' at " << width;
      }
    }
    EXPECT_EQ(joined, line) << "at " << width;
  }
}

}  // namespace
