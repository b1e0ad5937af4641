/*
 * Turns an indexed icon into a 32-bit surface, looking each pixel up in the colour table and
 * taking its alpha, 255 or 0, from the mask.
 */
#include "platform/sdl/SdlIcon.h"

#include <algorithm>

SurfaceHandle IconSurface(const TIcon& icon) {
  // Negative sizes become 0 before the cast; otherwise they would wrap to huge unsigned values.
  const auto area = static_cast<std::size_t>(std::max(0, icon.Width)) *
                    static_cast<std::size_t>(std::max(0, icon.Height));
  if (icon.Empty() || area == 0 || icon.Pixels.size() < area) return nullptr;
  // Without a mask the whole picture shows.
  const bool masked = icon.Opaque.size() >= area;
  SurfaceHandle surface(
      SDL_CreateRGBSurfaceWithFormat(0, icon.Width, icon.Height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  for (int y = 0; y < icon.Height; ++y) {
    // The pitch is in bytes and may exceed four times the width, so each row is found from it.
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < icon.Width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(icon.Width) +
                             static_cast<std::size_t>(x);
      const std::uint8_t value = icon.Pixels[at];
      const PaletteEntry c = value < icon.Colours.size() ? icon.Colours[value] : PaletteEntry{};
      const Uint8 alpha = !masked || icon.Opaque[at] ? 255 : 0;
      row[x] = SDL_MapRGBA(surface->format, c.red, c.green, c.blue, alpha);
    }
  }
  SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
  return surface;
}
