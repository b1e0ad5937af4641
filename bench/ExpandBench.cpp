// The palette expansion of a 360 × 360 game frame for presentation: our table lookup
// (platform/present/FrameExpand) beside SDL2's own path, a blit from an 8-bit palettized surface to
// a 32-bit one. Both write into a surface of the presentation texture's layout (XRGB8888).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>

#include "bench/Compare.h"
#include "engine/TGameB.h"
#include "platform/present/FrameExpand.h"
#include "platform/sdl/SdlHandles.h"

namespace {
constexpr int kSize = 360;

// A frame of the engine's generated palette with random content, as both paths see it.
struct Fixture {
  const std::array<PaletteEntry, 256> colours = TGW::GeneratedColours();
  SurfaceHandle frame{SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 8, SDL_PIXELFORMAT_INDEX8)};
  SurfaceHandle target{SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888)};

  Fixture() {
    SDL_Color sdl_colours[256];
    for (int i = 0; i < 256; ++i) {
      sdl_colours[i] = SDL_Color{colours[i].red, colours[i].green, colours[i].blue, 255};
    }
    SDL_SetPaletteColors(frame->format->palette, sdl_colours, 0, 256);
    // The fixed seed gives every Fixture the same pixels, so the check and both timed runs expand
    // the same picture.
    std::mt19937 rng(3);
    auto* pixels = static_cast<std::uint8_t*>(frame->pixels);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x)
        pixels[y * frame->pitch + x] = static_cast<std::uint8_t>(rng());
    }
  }

  // Taken from the target itself, so our table packs colours the way SDL does for that surface. In
  // this format red, green and blue shift by 16, 8 and 0 and the alpha mask is 0, so colour (1, 2,
  // 3) packs as 0x00010203.
  PixelLayout Layout() const {
    const SDL_PixelFormat* f = target->format;
    return PixelLayout{f->Rshift, f->Gshift, f->Bshift, f->Amask};
  }

  // Use runs on every call, so its cost is part of the timing, and it comes before Table is read.
  // The frame's pitch stays in bytes, while the target's is divided by 4 to count 32-bit pixels.
  void ExpandOurs(FramePalette& palette) {
    palette.Use(colours.data());
    ExpandFrame(static_cast<const std::uint8_t*>(frame->pixels), frame->pitch, kSize, kSize,
                palette.Table(), static_cast<std::uint32_t*>(target->pixels), target->pitch / 4);
  }

  // SDL_LowerBlit does no clipping, so both rectangles must lie inside their surfaces; here they
  // cover them exactly.
  void ExpandSdl() {
    SDL_Rect src{0, 0, kSize, kSize};
    SDL_Rect dst{0, 0, kSize, kSize};
    SDL_LowerBlit(frame.get(), &src, target.get(), &dst);
  }

  // ExpandSdl overwrites the same target, so our result has to be copied out before it runs.
  SurfaceHandle Snapshot() const {
    SurfaceHandle copy(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888));
    for (int y = 0; y < kSize; ++y) {
      std::memcpy(static_cast<std::uint8_t*>(copy->pixels) + y * copy->pitch,
                  static_cast<const std::uint8_t*>(target->pixels) + y * target->pitch, kSize * 4);
    }
    return copy;
  }
};

// Both paths must give the same pixels before either is timed.
bool SamePixels(benchmark::State& state) {
  Fixture fixture;
  FramePalette palette(fixture.Layout());
  fixture.ExpandOurs(palette);
  const SurfaceHandle ours = fixture.Snapshot();
  fixture.ExpandSdl();
  // Each row compares 360 * 4 = 1440 bytes, leaving out padding but including the unused top byte
  // of every pixel, which must match too.
  for (int y = 0; y < kSize; ++y) {
    if (std::memcmp(
            static_cast<const std::uint8_t*>(ours->pixels) + y * ours->pitch,
            static_cast<const std::uint8_t*>(fixture.target->pixels) + y * fixture.target->pitch,
            kSize * 4) != 0) {
      state.SkipWithError("the two expansions differ");
      return false;
    }
  }
  return true;
}

void BM_ExpandPalette(benchmark::State& state) {
  if (!SamePixels(state)) return;
  Fixture fixture;
  FramePalette palette(fixture.Layout());
  for (auto _ : state) {
    fixture.ExpandOurs(palette);
    benchmark::DoNotOptimize(fixture.target->pixels);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(BM_ExpandPalette);

void BM_ExpandPaletteSdlBlit(benchmark::State& state) {
  if (!SamePixels(state)) return;
  Fixture fixture;
  for (auto _ : state) {
    // SDL builds its palette mapping on the first blit between these two surfaces and reuses it
    // afterwards.
    fixture.ExpandSdl();
    benchmark::DoNotOptimize(fixture.target->pixels);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(BM_ExpandPaletteSdlBlit);
}  // namespace

// The benchmark names become text, so they must be spelt as registered above. A ratio below 1
// means the table lookup is faster.
VELMORTA_COMPARE(palette_expansion_vs_sdl_blit, BM_ExpandPalette, BM_ExpandPaletteSdlBlit);
