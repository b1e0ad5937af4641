// Text laid out as the window system lays it out, with the font the game finds installed: the
// advances the strip's fixed layout was made for, the synthetic bold, and the clock strip as it
// reads when written the way the race writes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/SdlText.h"

namespace {
class TextFaceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }

  TextRenderer renderer_;
};

struct Advance {
  const char* text;
  int regular;  // at 16 px
};

// Columns of the surface holding a pixel of the colour (the ink of a text).
std::vector<bool> InkColumns(SDL_Surface* surface, TColor colour) {
  std::vector<bool> ink(static_cast<std::size_t>(surface->w), false);
  const Uint32 wanted =
      SDL_MapRGB(surface->format, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] | surface->format->Amask) == (wanted | surface->format->Amask)) ink[x] = true;
    }
  }
  SDL_UnlockSurface(surface);
  return ink;
}

int CountInk(const std::vector<bool>& ink, int begin, int end) {
  int count = 0;
  for (int x = begin; x < end && x < static_cast<int>(ink.size()); ++x) count += ink[x] ? 1 : 0;
  return count;
}
}  // namespace

TEST_F(TextFaceTest, TheFontFoundHasTheAdvancesTheStripWasMadeFor) {
  const TextFace regular = renderer_.Font("ＭＳ Ｐゴシック", 16, false);
  const TextFace bold = renderer_.Font("ＭＳ Ｐゴシック", 16, true);
  ASSERT_TRUE(regular && bold) << "no font covering Japanese is installed";
  const Advance advances[] = {{" ", 5}, {"0", 8},   {"1", 8},   {"5", 8},  {"7", 8},
                              {"9", 8}, {"分", 16}, {"秒", 16}, {"、", 11}};
  for (const Advance& a : advances) {
    EXPECT_EQ(regular.Width(a.text), a.regular) << a.text;
    EXPECT_EQ(bold.Width(a.text), a.regular + 1) << "bold " << a.text;
  }
  // The template and the numbers at their regular advances plus a pixel for each character.
  EXPECT_EQ(bold.Width("  分    、    秒"), 106);
  EXPECT_EQ(bold.Width("59"), 18);
  EXPECT_EQ(bold.Width("07"), 18);
  EXPECT_EQ(bold.Width("5"), 9);
}

TEST_F(TextFaceTest, AWholeTextIsAsWideAsItsCharactersOneByOne) {
  // No kerning and no rounding across characters: a caption measures what its characters do,
  // in the dialogs' 12 px regular font as in the strip's 16 px bold one.
  for (const auto& [size, bold] : {std::pair{12, false}, std::pair{16, true}}) {
    const TextFace face = renderer_.Font("ＭＳ Ｐゴシック", size, bold);
    ASSERT_TRUE(face);
    const std::vector<std::string> characters = {"V",  "e",  "l", "m", "o", "r", "t", "a",
                                                 "の", "ﾊ",  "ﾞ", "ｰ", "ｼ", "ﾞ", "ｮ", "ﾝ",
                                                 "情", "報", "A", "V", "T", "o", "W", "."};
    int sum = 0;
    std::string whole;
    for (const std::string& c : characters) {
      sum += face.Width(c);
      whole += c;
    }
    EXPECT_EQ(face.Width(whole), sum) << size << " px";
  }
}

TEST_F(TextFaceTest, BoldStrikesEachGlyphAPixelFurtherRight) {
  const TextFace regular = renderer_.Font("ＭＳ Ｐゴシック", 16, false);
  const TextFace bold = renderer_.Font("ＭＳ Ｐゴシック", 16, true);
  ASSERT_TRUE(regular && bold);
  for (const char* text : {"0", "秒", "l"}) {
    SurfaceHandle thin = regular.Shaded(text, clBlack, clWhite);
    SurfaceHandle thick = bold.Shaded(text, clBlack, clWhite);
    ASSERT_TRUE(thin && thick);
    EXPECT_EQ(thick->w, thin->w + 1) << text;
    EXPECT_EQ(thick->h, regular.Height()) << text;
    const std::vector<bool> thin_ink = InkColumns(thin.get(), clBlack);
    const std::vector<bool> thick_ink = InkColumns(thick.get(), clBlack);
    // Every column of the regular glyph's full ink, and the one right of it, is inked in bold.
    for (int x = 0; x < thin->w; ++x) {
      if (!thin_ink[x]) continue;
      EXPECT_TRUE(thick_ink[x] && thick_ink[x + 1]) << text << " column " << x;
    }
  }
}

TEST_F(TextFaceTest, MalformedTextIsMeasuredWithoutReadingPastIt) {
  const TextFace face = renderer_.Font("ＭＳ Ｐゴシック", 12, false);
  ASSERT_TRUE(face);
  const int replacement = face.Width("\xEF\xBF\xBD");
  // A cut sequence, a stray continuation byte and a lead byte no UTF-8 has: each one character.
  EXPECT_EQ(face.Width("a\xE5\x88"), face.Width("a") + 2 * replacement);
  EXPECT_EQ(face.Width("\x80"
                       "b"),
            replacement + face.Width("b"));
  EXPECT_EQ(face.Width("\xFF"), replacement);
  EXPECT_EQ(face.Width(""), 0);
  EXPECT_EQ(TextFace().Width("0"), 0);
  EXPECT_EQ(TextFace().Shaded("0", clRed, clWhite), nullptr);
}

// The strip as the race writes it: the template at 90, then the minutes at 90, the seconds at
// 125 and the hundredths at 152, each on its white box in the form's red bold font.
TEST_F(TextFaceTest, TheClockStripShowsItsUnitsBetweenTheNumbers) {
  const TextFace bold = renderer_.Font("ＭＳ Ｐゴシック", 16, true);
  ASSERT_TRUE(bold);
  struct Clock {
    const char* min;
    const char* sec;
    const char* cent;
  };
  for (const Clock& clock :
       {Clock{"0", "59", "00"}, Clock{"0", "5", "07"}, Clock{"9", "0", "99"}}) {
    SurfaceHandle strip(SDL_CreateRGBSurfaceWithFormat(0, 384, 32, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(strip);
    SDL_FillRect(strip.get(), nullptr, SDL_MapRGB(strip->format, 0, 0, 0));
    const auto write = [&](int x, const char* text) {
      SurfaceHandle box = bold.Shaded(text, clRed, clWhite);
      ASSERT_TRUE(box);
      SDL_Rect where{x, 8, box->w, box->h};
      SDL_BlitSurface(box.get(), nullptr, strip.get(), &where);
    };
    write(90, "  分    、    秒");
    write(90, clock.min);
    write(125, clock.sec);
    write(152, clock.cent);
    const std::vector<bool> ink = InkColumns(strip.get(), clRed);
    const int seconds_end = 125 + bold.Width(clock.sec);
    const int cents_end = 152 + bold.Width(clock.cent);

    SurfaceHandle comma = bold.Shaded("、", clRed, clWhite);
    SurfaceHandle unit = bold.Shaded("秒", clRed, clWhite);
    ASSERT_TRUE(comma && unit);
    const std::vector<bool> comma_ink = InkColumns(comma.get(), clRed);
    const std::vector<bool> unit_ink = InkColumns(unit.get(), clRed);
    const int comma_columns = CountInk(comma_ink, 0, comma->w);
    const int unit_columns = CountInk(unit_ink, 0, unit->w);
    ASSERT_GT(comma_columns, 0);
    // All of 、 between the seconds' box and the hundredths' box, all of 秒 right of the latter.
    EXPECT_EQ(CountInk(ink, seconds_end, 152), comma_columns)
        << clock.min << ":" << clock.sec << "." << clock.cent;
    EXPECT_EQ(CountInk(ink, cents_end, 230), unit_columns)
        << clock.min << ":" << clock.sec << "." << clock.cent;
  }
}
