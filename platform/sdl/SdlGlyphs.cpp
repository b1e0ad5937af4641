/*
 * Draws single characters through SDL_ttf and, where an outline dips slightly below the baseline,
 * overwrites the pixels with FreeType's rendering of the shifted outline. Render asks Raise for
 * the shift, which measures a character once and keeps the answer. If the font could not be
 * opened, face_ stays null, each shift is 0 and SDL_ttf's picture is returned as it is.
 */
#include "platform/sdl/SdlGlyphs.h"

#include FT_OUTLINE_H

#include <algorithm>

GlyphOutlines::GlyphOutlines(const std::string& path, int index, int pixel_size)
    : pixel_size_(pixel_size) {
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    return;
  }
  // SDL_ttf's point sizes are pixels at its 72 dpi.
  if (FT_New_Face(library_, path.c_str(), index, &face_) != 0 ||
      FT_Set_Char_Size(face_, 0, pixel_size * 64, 72, 72) != 0) {
    if (face_) FT_Done_Face(face_);
    face_ = nullptr;
  }
}

GlyphOutlines::~GlyphOutlines() {
  // The face goes first: FT_Done_FreeType also destroys the library's remaining faces.
  if (face_) FT_Done_Face(face_);
  if (library_) FT_Done_FreeType(library_);
}

long GlyphOutlines::Raise(char32_t character) const {
  const auto known = raises_.find(character);
  if (known != raises_.end()) return known->second;
  return raises_[character] = MeasureRaise(character);
}

long GlyphOutlines::MeasureRaise(char32_t character) const {
  if (!face_ || FT_Load_Char(face_, character, FT_LOAD_DEFAULT) != 0 ||
      face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    return 0;
  }
  FT_BBox box;
  FT_Outline_Get_CBox(&face_->glyph->outline, &box);
  // Outline units are 1/64 px, so at 12 px the limit is 48: a dip of 33 is raised by 33, one of 48
  // stays.
  const long dip = -box.yMin;
  // A sixteenth of the em, in 1/64 px.
  return dip > 0 && dip < pixel_size_ * 4 ? dip : 0;
}

SurfaceHandle GlyphOutlines::Render(TTF_Font* font, char32_t character, SDL_Color ink) const {
  SurfaceHandle glyph(TTF_RenderGlyph32_Blended(font, character, ink));
  const long raise = glyph ? Raise(character) : 0;
  if (raise == 0) return glyph;
  // Loaded again even after measuring: Raise may have answered from its cache, leaving another
  // character in the face's single glyph slot.
  if (FT_Load_Char(face_, character, FT_LOAD_DEFAULT) != 0) return glyph;
  FT_GlyphSlot slot = face_->glyph;
  FT_Outline_Translate(&slot->outline, 0, raise);
  if (glyph->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 ||
      slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || SDL_LockSurface(glyph.get()) != 0) {
    return glyph;
  }
  // The picture keeps SDL_ttf's size and horizontal place: its left edge is the pen position
  // or the glyph's left bearing, whichever lies further left; the baseline lies at the ascent.
  int left = 0;
  TTF_GlyphMetrics32(font, character, &left, nullptr, nullptr, nullptr, nullptr);
  // With a left bearing of -1 the picture starts one pixel left of the pen, so the bitmap moves
  // right by 1; a positive bearing adds nothing.
  const int x0 = slot->bitmap_left - std::min(0, left);
  const int y0 = TTF_FontAscent(font) - slot->bitmap_top;
  const Uint32 colour = (Uint32{ink.r} << 16) | (Uint32{ink.g} << 8) | ink.b;
  for (int y = 0; y < glyph->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(glyph->pixels) + y * glyph->pitch);
    for (int x = 0; x < glyph->w; ++x) {
      const int by = y - y0;
      const int bx = x - x0;
      unsigned coverage = 0;
      if (by >= 0 && by < static_cast<int>(slot->bitmap.rows) && bx >= 0 &&
          bx < static_cast<int>(slot->bitmap.width)) {
        coverage = slot->bitmap.buffer[by * slot->bitmap.pitch + bx];
      }
      // Pixels outside the bitmap get alpha 0, which wipes SDL_ttf's unraised drawing.
      const Uint32 alpha = coverage * ink.a / 255;
      row[x] = (alpha << 24) | colour;
    }
  }
  SDL_UnlockSurface(glyph.get());
  return glyph;
}
