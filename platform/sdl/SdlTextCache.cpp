#include "platform/sdl/SdlTextCache.h"

#include <algorithm>

void TextCache::Forget() {
  texts_.clear();
  placed_.clear();
}

SDL_Surface* TextCache::Rendered(TextRenderer& text_renderer, const TFont& font,
                                 const std::string& utf8, TColor brush, Uint32 format, int scale,
                                 TPoint place) {
  if (format != format_) {
    Forget();
    format_ = format;
  }
  const auto find_place = [&] {
    return std::find_if(placed_.begin(), placed_.end(), [&](const Placed& p) {
      return p.place.x == place.x && p.place.y == place.y && p.key.scale == scale;
    });
  };
  const auto at_place = find_place();
  if (at_place != placed_.end() && at_place->key.Is(font, utf8, brush, scale)) {
    return at_place->text;
  }
  Key key{font.Name, font.PixelSize(), font.Bold, font.Color, brush, utf8, scale};
  SDL_Surface* kept = nullptr;
  if (const auto it = texts_.find(key); it != texts_.end()) {
    kept = it->second.get();
  } else {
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
    if (texts_.size() >= kMaxTexts) Forget();
    kept = (texts_[key] = std::move(text)).get();
  }
  // The place's entry may be gone with the kept texts.
  auto slot = find_place();
  if (slot == placed_.end()) {
    if (placed_.size() >= kMaxPlaces) placed_.clear();
    slot = placed_.insert(placed_.end(), Placed{place, {}, nullptr});
  }
  slot->key = std::move(key);
  slot->text = kept;
  return kept;
}
