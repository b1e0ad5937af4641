#include "platform/sdl/SdlTextCache.h"

#include <algorithm>

SDL_Surface* TextCache::Rendered(TextRenderer& text_renderer, const TFont& font,
                                 const std::string& utf8, TColor brush, Uint32 format, int scale) {
  if (format != format_) {
    texts_.clear();
    format_ = format;
  }
  Key key{font.Name, font.PixelSize(), font.Bold, font.Color, brush, utf8, scale};
  if (const auto it = texts_.find(key); it != texts_.end()) return it->second.get();
  const int size = std::max(1, font.PixelSize());
  const TextFace face = text_renderer.Font(font.Name, size, font.Bold);
  SurfaceHandle shaded;
  if (scale > 1) {
    const TextFace large = text_renderer.Font(font.Name, size * scale, font.Bold);
    shaded = face.Shaded(utf8, font.Color, brush, &large, scale);
  } else {
    shaded = face.Shaded(utf8, font.Color, brush);
  }
  if (!shaded) return nullptr;
  // The same blit TextOut would make onto the canvas, so the pixels are the canvas's.
  SurfaceHandle text(SDL_CreateRGBSurfaceWithFormat(0, shaded->w, shaded->h, 32, format));
  if (!text || SDL_BlitSurface(shaded.get(), nullptr, text.get(), nullptr) != 0) return nullptr;
  SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_NONE);
  if (texts_.size() >= kMaxTexts) texts_.clear();
  return (texts_[std::move(key)] = std::move(text)).get();
}
