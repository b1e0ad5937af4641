// Glyphs set on the baseline: the period of the version label at the dialogs' 12 px reads as a
// period, not as a comma, while a comma and the descenders keep their tails.
#include "platform/sdl/SdlGlyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/sdl/FontResolver.h"
#include "platform/sdl/SdlText.h"

namespace {

// How dark the text is at (x, y) of an opaque box of black text on white: 0 white, 255 black.
int Darkness(SDL_Surface* box, int x, int y) {
  Uint8 r = 0, g = 0, b = 0;
  SDL_LockSurface(box);
  const Uint32 pixel =
      reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(box->pixels) + y * box->pitch)[x];
  SDL_UnlockSurface(box);
  SDL_GetRGB(pixel, box->format, &r, &g, &b);
  return 255 - (r + g + b) / 3;
}

// The darkest pixel of the columns [begin, end) in the rows [top, bottom).
int Darkest(SDL_Surface* box, int begin, int end, int top, int bottom) {
  int darkest = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = begin; x < end; ++x) darkest = std::max(darkest, Darkness(box, x, y));
  }
  return darkest;
}

int Alpha(SDL_Surface* glyph, int x, int y) {
  return static_cast<const Uint32*>(glyph->pixels)[y * glyph->pitch / 4 + x] >> 24;
}

class GlyphOutlinesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }
  TextRenderer renderer_;
};

// The label as the version dialog draws it: below the baseline (from the ascent's row on) the
// period leaves the paper white where the comma puts its tail.
TEST_F(GlyphOutlinesTest, AtTwelvePixelsAPeriodHasNoTailAndACommaHasOne) {
  const TextFace face = renderer_.UiFont();
  ASSERT_TRUE(face) << "no font covering Japanese is installed";
  const int begin = face.Width("Velmorta var0");
  const int end = face.Width("Velmorta var0.");
  ASSERT_EQ(face.Width("Velmorta var0,"), end);
  const SurfaceHandle period = face.Shaded("Velmorta var0.35", clBlack, clWhite);
  const SurfaceHandle comma = face.Shaded("Velmorta var0,35", clBlack, clWhite);
  ASSERT_TRUE(period && comma);
  const int baseline = face.Ascent();
  EXPECT_LT(Darkest(period.get(), begin, end, baseline, period->h), 32) << "a period with a tail";
  EXPECT_GT(Darkest(comma.get(), begin, end, baseline, comma->h), 128) << "a comma without one";
  // Both have their dot above the baseline, as dark as the letters.
  EXPECT_GT(Darkest(period.get(), begin, end, 0, baseline), 160);
  EXPECT_GT(Darkest(comma.get(), begin, end, 0, baseline), 160);
  // No letter of the label reaches below the baseline either.
  EXPECT_LT(Darkest(period.get(), 0, period->w, baseline, period->h), 32);
}

// Against SDL_ttf's own pictures of every printable ASCII character: the same size and columns,
// nothing below the baseline where a glyph was raised, and descenders untouched.
TEST_F(GlyphOutlinesTest, ARaisedGlyphKeepsItsPlaceAcrossAndADescenderStaysAsItWas) {
  FontResolver resolver;
  const auto file = resolver.Resolve("ＭＳ Ｐゴシック");
  ASSERT_TRUE(file) << "no font covering Japanese is installed";
  for (const int size : {12, 16, 24}) {
    FontHandle font(TTF_OpenFontIndex(file->path.c_str(), size, file->index));
    ASSERT_TRUE(font);
    TTF_SetFontKerning(font.get(), 0);
    const GlyphOutlines outlines(file->path, file->index, size);
    const int baseline = TTF_FontAscent(font.get());
    int raised = 0;
    for (char32_t c = U'!'; c <= U'~'; ++c) {
      const std::string what =
          std::string(1, static_cast<char>(c)) + " at " + std::to_string(size) + " px";
      const SDL_Color ink{0, 0, 0, 255};
      SurfaceHandle own(TTF_RenderGlyph32_Blended(font.get(), c, ink));
      SurfaceHandle ours = outlines.Render(font.get(), c, ink);
      ASSERT_TRUE(own && ours) << what;
      ASSERT_EQ(ours->w, own->w) << what;
      ASSERT_EQ(ours->h, own->h) << what;
      const bool is_raised = outlines.Raise(c) != 0;
      raised += is_raised ? 1 : 0;
      // Raising moves ink up within each column, so every column keeps about the ink it had:
      // a glyph put a pixel off across would not.
      for (int x = 0; x < own->w; ++x) {
        int own_ink = 0, our_ink = 0, below = 0, differs = 0;
        for (int y = 0; y < own->h; ++y) {
          own_ink += Alpha(own.get(), x, y);
          our_ink += Alpha(ours.get(), x, y);
          if (y >= baseline) below = std::max(below, Alpha(ours.get(), x, y));
          differs += Alpha(own.get(), x, y) != Alpha(ours.get(), x, y);
        }
        EXPECT_NEAR(our_ink, own_ink, 24 + own_ink / 8) << what << ", column " << x;
        if (is_raised) {
          EXPECT_LT(below, 64) << what << ", column " << x;
        } else {
          EXPECT_EQ(differs, 0) << what << ", column " << x;
        }
      }
    }
    // The font's period and letters sit a little low; its comma and "g" reach far below.
    EXPECT_NE(outlines.Raise(U'.'), 0) << size;
    EXPECT_NE(outlines.Raise(U'V'), 0) << size;
    EXPECT_EQ(outlines.Raise(U','), 0) << size;
    EXPECT_EQ(outlines.Raise(U'g'), 0) << size;
    EXPECT_GT(raised, 10) << size;
  }
}

}  // namespace
