#include "platform/text/LineWrap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>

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

// Characters of different widths, as a proportional font has: ASCII 3 to 9 pixels by its code,
// others 16.
int Proportional(std::string_view text) {
  int width = 0;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) width += 3 + byte % 7;
    if (byte >= 0xC0) width += 16;
  }
  return width;
}

// The plain scan: add one character after another while the piece fits.
std::vector<std::string> PlainScanPieces(std::string_view line, int width) {
  const auto next = [&](std::size_t at) {
    ++at;
    while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
    return at;
  };
  const auto word = [](char c) { return c > ' ' && static_cast<unsigned char>(c) < 0x7F; };
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < line.size() && Proportional(line.substr(start)) > width) {
    std::size_t end = next(start);
    while (end < line.size() && Proportional(line.substr(start, next(end) - start)) <= width) {
      end = next(end);
    }
    if (end < line.size() && word(line[end - 1]) && word(line[end])) {
      std::size_t w = end;
      while (w > start && word(line[w - 1])) --w;
      if (w > start) end = w;
    }
    while (end < line.size() && line[end] == ' ') ++end;
    pieces.emplace_back(line.substr(start, end - start));
    start = end;
  }
  if (start < line.size() || pieces.empty()) pieces.emplace_back(line.substr(start));
  return pieces;
}

TEST(LineWrap, BreaksWhereAPlainScanBreaks) {
  const std::string parts[] = {"a", "Wide", "iii", " ", "  ", "あ", "漢字", "BestTime.dat", "、"};
  std::uint32_t seed = 7;
  for (int round = 0; round < 300; ++round) {
    std::string line;
    const int length = static_cast<int>(seed % 60);
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245 + 12345;
      line += parts[(seed >> 16) % std::size(parts)];
    }
    const int width = 5 + static_cast<int>(seed >> 20) % 120;
    EXPECT_EQ(WrapLine(line, width, Proportional), PlainScanPieces(line, width))
        << "'" << line << "' at " << width;
  }
}

// A readme of one long line must not cost the square of its length: the characters measured
// stay within a small multiple of the line's length.
TEST(LineWrap, MeasuresALongLineInProportionToItsLength) {
  for (const std::string& unit :
       {std::string("x"), std::string("日本語 "), std::string("ab cd ")}) {
    std::string line;
    while (line.size() < 200000) line += unit;
    std::size_t measured = 0;
    const auto counting = [&](std::string_view text) {
      measured += text.size();
      return TenPerCharacter(text);
    };
    const std::vector<std::string> pieces = WrapLine(line, 525, counting);
    EXPECT_GT(pieces.size(), 1000u);
    EXPECT_LT(measured, 20 * line.size()) << "'" << unit << "'";
  }
}

// The widths of a font laid out by advances add up character by character: looked up, each
// character is measured once, and every text measures as the font measures it.
TEST(LineWrap, CharacterWidthsMeasureEachCharacterOnceAndAddUp) {
  std::vector<std::string> asked;
  CharacterWidths widths([&](std::string_view text) {
    asked.emplace_back(text);
    return Proportional(text);
  });
  for (const std::string text : {"abcあいう", "cab", "う、あ", "", "\x80\x80\x80\x80\x80"}) {
    EXPECT_EQ(widths(text), Proportional(text)) << text;
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"a", "b", "c", "あ", "い", "う", "、",
                                             "\x80\x80\x80\x80\x80"}));
  const std::string line = "最高タイムを更新すると BestTime.dat に保存されます";
  EXPECT_EQ(WrapLine(line, 100, std::ref(widths)), WrapLine(line, 100, Proportional));
}

}  // namespace
