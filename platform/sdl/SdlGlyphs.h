// Glyph pictures set on the baseline. SDL_ttf draws a glyph where its outline lies; a font may
// set a glyph a little below the baseline (Monapo's period lies 44/1024 em below it, its letters
// 12/1024), and at the dialogs' 12 px that dip becomes a half-covered row under the baseline:
// the period of "var0.35" then has a tail and reads as a comma. As a hinter does with
// overshoots, a glyph reaching below the baseline by less than a sixteenth of the em is raised
// onto it before it is drawn; a descender (a comma, a "g") reaches further and stays.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

class GlyphOutlines {
 public:
  // The face of the font file at the pixel (em) size, as SDL_ttf opens it.
  GlyphOutlines(const std::string& path, int index, int pixel_size);
  ~GlyphOutlines();
  GlyphOutlines(const GlyphOutlines&) = delete;
  GlyphOutlines& operator=(const GlyphOutlines&) = delete;

  // How far the glyph is raised, in 1/64 px: 0 when it sits on the baseline or is a descender.
  long Raise(char32_t character) const;
  // SDL_ttf's picture of the glyph in `font` (the same face), the glyph raised in it.
  SurfaceHandle Render(TTF_Font* font, char32_t character, SDL_Color ink) const;

 private:
  // Whether to raise a glyph is decided once per character: most are drawn as SDL_ttf draws them.
  long MeasureRaise(char32_t character) const;
  mutable std::unordered_map<char32_t, long> raises_;

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  int pixel_size_ = 0;
};
