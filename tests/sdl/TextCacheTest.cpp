// The kept texts: what is found again at a place must be the text asked for there, in the font,
// colours and scale asked for, however the texts asked for at that place and at others change.
#include "platform/sdl/SdlTextCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
class TextCacheTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }

  // Whether a surface holds the same pixels as the text rendered afresh in a cache of its own.
  bool ShowsAfresh(SDL_Surface* got, const TFont& font, const std::string& utf8, TColor brush,
                   int scale) {
    TextCache fresh;
    SDL_Surface* want = fresh.Rendered(renderer_, font, utf8, brush, kFormat, scale, TPoint{0, 0});
    if (!got || !want || got->w != want->w || got->h != want->h) return false;
    for (int y = 0; y < got->h; ++y) {
      if (std::memcmp(static_cast<const Uint8*>(got->pixels) + y * got->pitch,
                      static_cast<const Uint8*>(want->pixels) + y * want->pitch,
                      static_cast<std::size_t>(got->w) * 4) != 0) {
        return false;
      }
    }
    return true;
  }

  static constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
  TextRenderer renderer_;
};
}  // namespace

TEST_F(TextCacheTest, APlaceGivesTheTextAskedForThereNow) {
  TFont font;
  font.Height = -16;
  TFont bold = font;
  bold.Bold = true;
  TFont red = font;
  red.Color = clRed;
  struct Ask {
    const TFont* font;
    const char* text;
    TColor brush;
    int scale;
    TPoint place;
  };
  // The clock's cents changing at one place, the same texts at another, and every part of the
  // request changed alone at the first place, then the first text there again; then the clock's
  // label and minutes in turn at one place, a third text there in the stead of the older, and
  // each of the three again.
  const Ask asks[] = {
      {&font, "12", clWhite, 1, {152, 8}},        {&font, "13", clWhite, 1, {152, 8}},
      {&font, "13", clWhite, 1, {125, 8}},        {&font, "12", clWhite, 1, {152, 8}},
      {&bold, "12", clWhite, 1, {152, 8}},        {&red, "12", clWhite, 1, {152, 8}},
      {&font, "12", clBlack, 1, {152, 8}},        {&font, "12", clWhite, 2, {152, 8}},
      {&font, "12", clWhite, 1, {152, 8}},        {&font, "12", clWhite, 1, {152, 8}},
      {&font, "  分    、", clWhite, 1, {90, 8}}, {&font, "7", clWhite, 1, {90, 8}},
      {&font, "  分    、", clWhite, 1, {90, 8}}, {&font, "7", clWhite, 1, {90, 8}},
      {&font, "8", clWhite, 1, {90, 8}},          {&font, "  分    、", clWhite, 1, {90, 8}},
      {&font, "8", clWhite, 1, {90, 8}},          {&font, "7", clWhite, 1, {90, 8}},
      {&bold, "7", clWhite, 1, {90, 8}},          {&font, "7", clWhite, 2, {90, 8}},
  };
  TextCache cache;
  for (const Ask& ask : asks) {
    SCOPED_TRACE(testing::Message() << ask.text << " at " << ask.place.x << "," << ask.place.y
                                    << " bold " << ask.font->Bold << " scale " << ask.scale);
    SDL_Surface* got =
        cache.Rendered(renderer_, *ask.font, ask.text, ask.brush, kFormat, ask.scale, ask.place);
    if (!got) GTEST_SKIP() << "no font covering Japanese is installed";
    EXPECT_TRUE(ShowsAfresh(got, *ask.font, ask.text, ask.brush, ask.scale));
  }
}
