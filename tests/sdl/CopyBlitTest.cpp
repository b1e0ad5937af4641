// CopyBlit gives what SDL_BlitSurface gives, pixels and the rectangle written back, on the
// parts it copies itself (inside both surfaces, copied as they are) and on those it leaves to
// SDL (cut by an edge or the clip rectangle, blended, colour-keyed, modulated, another format).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sdl/SdlDraw.h"

namespace {
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Make(int w, int h, Uint32 format, Uint32 seed) {
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), &SDL_FreeSurface);
  SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
  for (int y = 0; y < h; ++y) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < w; ++x)
      row[x] = (seed + static_cast<Uint32>(y * 977 + x * 131)) * 2654435761u;
  }
  return surface;
}

std::vector<Uint8> Bytes(const SDL_Surface& surface) {
  const auto* pixels = static_cast<const Uint8*>(surface.pixels);
  return std::vector<Uint8>(pixels, pixels + surface.h * surface.pitch);
}

struct Case {
  const char* name;
  std::optional<SDL_Rect> part;
  std::optional<SDL_Rect> at;
  std::function<void(SDL_Surface* from, SDL_Surface* to)> prepare = [](SDL_Surface*, SDL_Surface*) {
  };
  Uint32 from_format = SDL_PIXELFORMAT_ARGB8888;
};
}  // namespace

TEST(CopyBlit, GivesWhatSdlsBlitGives) {
  const Case cases[] = {
      {"a clock's digits", SDL_Rect{5, 3, 18, 16}, SDL_Rect{152, 8, 0, 0}},
      {"a whole surface at a place", std::nullopt, SDL_Rect{40, 30, 0, 0}},
      {"a whole surface at the corner", std::nullopt, std::nullopt},
      {"one pixel at the far corner", SDL_Rect{63, 47, 1, 1}, SDL_Rect{199, 119, 0, 0}},
      {"past the source's right edge", SDL_Rect{50, 0, 30, 10}, SDL_Rect{0, 0, 0, 0}},
      {"from before the source's edge", SDL_Rect{-4, -2, 10, 10}, SDL_Rect{20, 20, 0, 0}},
      {"past the destination's edge", SDL_Rect{0, 0, 30, 30}, SDL_Rect{190, 110, 0, 0}},
      {"before the destination's edge", SDL_Rect{0, 0, 30, 30}, SDL_Rect{-7, -3, 0, 0}},
      {"empty", SDL_Rect{3, 3, 0, 5}, SDL_Rect{10, 10, 0, 0}},
      {"cut by the clip rectangle", SDL_Rect{0, 0, 40, 40}, SDL_Rect{10, 10, 0, 0},
       [](SDL_Surface*, SDL_Surface* to) {
         const SDL_Rect clip{20, 15, 50, 50};
         SDL_SetClipRect(to, &clip);
       }},
      {"blended", SDL_Rect{0, 0, 20, 20}, SDL_Rect{10, 10, 0, 0},
       [](SDL_Surface* from, SDL_Surface*) { SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND); }},
      {"colour-keyed", SDL_Rect{0, 0, 20, 20}, SDL_Rect{10, 10, 0, 0},
       [](SDL_Surface* from, SDL_Surface*) {
         SDL_SetColorKey(from, SDL_TRUE, static_cast<Uint32*>(from->pixels)[3]);
       }},
      {"colour-modulated", SDL_Rect{0, 0, 20, 20}, SDL_Rect{10, 10, 0, 0},
       [](SDL_Surface* from, SDL_Surface*) { SDL_SetSurfaceColorMod(from, 200, 255, 255); }},
      {"another format", SDL_Rect{0, 0, 20, 20}, SDL_Rect{10, 10, 0, 0},
       [](SDL_Surface*, SDL_Surface*) {}, SDL_PIXELFORMAT_ABGR8888},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Surface from = Make(64, 48, c.from_format, 1);
    const Surface mine = Make(200, 120, SDL_PIXELFORMAT_ARGB8888, 2);
    const Surface sdls = Make(200, 120, SDL_PIXELFORMAT_ARGB8888, 2);
    c.prepare(from.get(), mine.get());
    c.prepare(from.get(), sdls.get());
    std::optional<SDL_Rect> part = c.part, at_mine = c.at, at_sdls = c.at;
    const int mine_result =
        CopyBlit(from.get(), part ? &*part : nullptr, mine.get(), at_mine ? &*at_mine : nullptr);
    const int sdls_result = SDL_BlitSurface(from.get(), part ? &*part : nullptr, sdls.get(),
                                            at_sdls ? &*at_sdls : nullptr);
    EXPECT_EQ(mine_result, sdls_result);
    EXPECT_EQ(Bytes(*mine), Bytes(*sdls));
    if (c.at) {
      EXPECT_EQ(at_mine->x, at_sdls->x);
      EXPECT_EQ(at_mine->y, at_sdls->y);
      EXPECT_EQ(at_mine->w, at_sdls->w);
      EXPECT_EQ(at_mine->h, at_sdls->h);
    }
  }
}
