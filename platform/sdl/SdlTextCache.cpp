/*
 * Renders each text once and hands out the same surface on later asks. Rendered first tries Kept,
 * which looks through placed_ and then texts_; on a miss it draws, stores and places the text.
 * placed_ points into the nodes of texts_, which stay put while others are added, so the two are
 * emptied together. Returned surfaces belong to the cache and last until the next Forget.
 */
#include "platform/sdl/SdlTextCache.h"

#include <algorithm>
#include <functional>
#include <utility>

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
  if (SDL_Surface* kept = Kept(font, utf8, brush, format, scale, place)) return kept;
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
  // Emptied before the new text goes in, so the surface returned below survives.
  if (texts_.size() >= kMaxTexts) Forget();
  // The key takes the unclamped pixel size, as Asked does; with the clamped one, Kept could miss
  // it.
  const auto kept =
      texts_
          .emplace(Key{font.Name, font.PixelSize(), font.Bold, font.Color, brush, utf8, scale},
                   std::move(text))
          .first;
  Place(place, &kept->first, kept->second.get());
  return kept->second.get();
}

SDL_Surface* TextCache::Kept(const TFont& font, const std::string& utf8, TColor brush,
                             Uint32 format, int scale, TPoint place) {
  if (format != format_) return nullptr;
  ++asks_;
  const Asked asked{font, utf8, brush, scale};
  for (Placed& placed : placed_) {
    if (placed.place.x == place.x && placed.place.y == place.y && placed.key->Is(asked)) {
      placed.used = asks_;
      return placed.text;
    }
  }
  const auto kept = texts_.find(asked);
  if (kept == texts_.end()) return nullptr;
  Place(place, &kept->first, kept->second.get());
  return kept->second.get();
}

void TextCache::Place(TPoint place, const Key* key, SDL_Surface* text) {
  auto older = placed_.end();
  int at_place = 0;
  for (auto it = placed_.begin(); it != placed_.end(); ++it) {
    // Texts of another scale do not count, so designed and sharp ones never displace each other.
    if (it->place.x != place.x || it->place.y != place.y || it->key->scale != key->scale) continue;
    ++at_place;
    if (older == placed_.end() || it->used < older->used) older = it;
  }
  if (at_place < kTextsPerPlace) {
    // Costs only the shortcut: the texts remain in texts_, and Kept places them again when asked.
    if (placed_.size() >= kMaxPlaced) placed_.clear();
    older = placed_.insert(placed_.end(), Placed{});
  }
  *older = Placed{place, key, text, asks_};
}
