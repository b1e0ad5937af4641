/*
 * Turns strings into coverage masks with SDL_ttf and paints them on a canvas in layers. The
 * constructor finds the font's path and starts the library, Render opens the font afresh at the
 * size each call asks for, and the destructor shuts the library down, so a renderer has to live as
 * long as text is drawn with it. DrawText places the masks that Render returns.
 */
#include "tools/characters/Text.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/sdl/FontResolver.h"
#include "platform/sdl/SdlHandles.h"

TextMaskRenderer::TextMaskRenderer() {
  const std::optional<FontFile> font = InstalledFamily("IPAPGothic");
  if (!font) {
    std::fprintf(stderr, "make_characters: the font IPAPGothic is not installed\n");
    std::exit(1);
  }
  font_path_ = font->path;
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "make_characters: %s\n", TTF_GetError());
    std::exit(1);
  }
}

TextMaskRenderer::~TextMaskRenderer() {
  TTF_Quit();
}

Mask TextMaskRenderer::Render(const std::string& utf8, int pixels, bool bold, int outline) const {
  const FontHandle font(TTF_OpenFont(font_path_.c_str(), pixels));
  if (!font) {
    std::fprintf(stderr, "make_characters: %s: %s\n", font_path_.c_str(), TTF_GetError());
    std::exit(1);
  }
  TTF_SetFontStyle(font.get(), bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  TTF_SetFontOutline(font.get(), outline);
  const SurfaceHandle rendered(
      TTF_RenderUTF8_Blended(font.get(), utf8.c_str(), SDL_Color{255, 255, 255, 255}));
  // The fixed format puts alpha in the top 8 bits of each pixel, which is what the shift by 24
  // below relies on. The white of the text is dropped; only its alpha is kept as coverage.
  const SurfaceHandle surface(
      SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  Mask mask;
  mask.width = surface->w;
  mask.height = surface->h;
  mask.alpha.resize(static_cast<std::size_t>(mask.width * mask.height));
  for (int y = 0; y < mask.height; ++y) {
    // Rows lie `pitch` bytes apart, which may be more than width × 4, so the row is found in bytes
    // before the cast to pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < mask.width; ++x) {
      mask.alpha[static_cast<std::size_t>(y * mask.width + x)] =
          static_cast<std::uint8_t>(row[x] >> 24);
    }
  }
  return mask;
}

void DrawText(Canvas& canvas, const TextMaskRenderer& text, const std::string& utf8, int centre_x,
              int top, const TextStyle& style) {
  const Mask letters = text.Render(utf8, style.pixels, style.bold, 0);
  const int x = centre_x - letters.width / 2;
  if (style.outline > 0) {
    // The grown mask has an extra margin of `outline` pixels on each side, so it is painted that
    // much further left and up to stay in line with the letters. With outline 3 and shadow 4 the
    // outline goes to x - 3 and its shadow to x + 1.
    const Mask grown = text.Render(utf8, style.pixels, style.bold, style.outline);
    if (style.shadow > 0) {
      canvas.Paint(grown, x - style.outline + style.shadow, top - style.outline + style.shadow,
                   style.shadow_colour);
    }
    canvas.Paint(grown, x - style.outline, top - style.outline, style.outline_colour);
  } else if (style.shadow > 0) {
    canvas.Paint(letters, x + style.shadow, top + style.shadow, style.shadow_colour);
  }
  canvas.Paint(letters, x, top, style.fill);
}
