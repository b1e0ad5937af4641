// The frame stretch alone, the game's 360 × 360 frame into its 384 × 360 rectangle at window
// scales 1, 2 and 3 (a surface as the destination, nothing sent to a screen) with the fastest
// kernel this processor runs, beside the older kernels at scale 1 and beside SDL's own path for
// the same picture: the 8-bit surface blitted into a 32-bit one of the frame's size, which SDL's
// scaled blit then stretches into the rectangle (and, at a scale, that into the scaled one). Before
// timing, each kernel's pixels are checked to equal SDL's.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "bench/Compare.h"
#include "engine/TGameB.h"
#include "platform/present/FrameExpand.h"
#include "platform/present/FrameStretch.h"
#include "platform/sdl/SdlHandles.h"

namespace {
constexpr int kFrame = 360;
constexpr int kWidth = 384;

struct Fixture {
  const std::array<PaletteEntry, 256> colours = TGW::GeneratedColours();
  SurfaceHandle frame{SDL_CreateRGBSurfaceWithFormat(0, kFrame, kFrame, 8, SDL_PIXELFORMAT_INDEX8)};
  SurfaceHandle expanded{
      SDL_CreateRGBSurfaceWithFormat(0, kFrame, kFrame, 32, SDL_PIXELFORMAT_RGB888)};
  SurfaceHandle stretched{
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kFrame, 32, SDL_PIXELFORMAT_RGB888)};
  SurfaceHandle target;
  FramePalette palette{PixelLayout{}};

  explicit Fixture(int scale)
      : target(SDL_CreateRGBSurfaceWithFormat(0, kWidth * scale, kFrame * scale, 32,
                                              SDL_PIXELFORMAT_RGB888)) {
    SDL_Color sdl_colours[256];
    for (int i = 0; i < 256; ++i) {
      sdl_colours[i] = SDL_Color{colours[i].red, colours[i].green, colours[i].blue, 255};
    }
    SDL_SetPaletteColors(frame->format->palette, sdl_colours, 0, 256);
    SDL_SetSurfaceBlendMode(expanded.get(), SDL_BLENDMODE_NONE);
    SDL_SetSurfaceBlendMode(stretched.get(), SDL_BLENDMODE_NONE);
    std::mt19937 rng(22);
    auto* pixels = static_cast<std::uint8_t*>(frame->pixels);
    for (int y = 0; y < kFrame; ++y) {
      for (int x = 0; x < kFrame; ++x) {
        pixels[y * frame->pitch + x] = static_cast<std::uint8_t>(rng());
      }
    }
    const SDL_PixelFormat* f = target->format;
    palette = FramePalette(PixelLayout{f->Rshift, f->Gshift, f->Bshift, f->Amask});
    palette.Use(colours.data());
  }

  void StretchOurs(const FrameStretch& stretch) {
    stretch.Draw(static_cast<const std::uint8_t*>(frame->pixels), frame->pitch, palette.Table(),
                 static_cast<std::uint32_t*>(target->pixels), target->pitch / 4);
  }

  void StretchSdl() {
    SDL_Rect whole{0, 0, kFrame, kFrame};
    SDL_LowerBlit(frame.get(), &whole, expanded.get(), &whole);
    if (target->w == kWidth) {
      SDL_BlitScaled(expanded.get(), nullptr, target.get(), nullptr);
      return;
    }
    // At a window scale the stretched picture is enlarged again, each pixel to a square.
    SDL_BlitScaled(expanded.get(), nullptr, stretched.get(), nullptr);
    SDL_BlitScaled(stretched.get(), nullptr, target.get(), nullptr);
  }

  // The target's pixels, each row without its padding.
  std::vector<std::uint32_t> Pixels() const {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(target->w * target->h));
    for (int y = 0; y < target->h; ++y) {
      std::memcpy(pixels.data() + y * target->w,
                  static_cast<const std::uint8_t*>(target->pixels) + y * target->pitch,
                  static_cast<std::size_t>(target->w) * 4);
    }
    return pixels;
  }
};

// Times the stretch with a kernel at a window scale, after checking its pixels against SDL's.
void Stretch(benchmark::State& state, StretchKernel kernel, int scale) {
  if (kernel > AvailableStretchKernels().back()) {
    state.SkipWithError("the processor does not run this kernel");
    return;
  }
  Fixture fixture(scale);
  fixture.StretchSdl();
  const std::vector<std::uint32_t> sdl = fixture.Pixels();
  std::memset(fixture.target->pixels, 0,
              static_cast<std::size_t>(fixture.target->pitch * fixture.target->h));
  FrameStretch stretch(kernel);
  stretch.Prepare(kFrame, kFrame, kWidth, kFrame, scale);
  fixture.StretchOurs(stretch);
  if (fixture.Pixels() != sdl) {
    state.SkipWithError("the stretched frame differs from SDL's");
    return;
  }
  for (auto _ : state) {
    fixture.StretchOurs(stretch);
    benchmark::ClobberMemory();
  }
}

void StretchSdl(benchmark::State& state, int scale) {
  Fixture fixture(scale);
  for (auto _ : state) {
    fixture.StretchSdl();
    benchmark::ClobberMemory();
  }
}

const StretchKernel kFastest = AvailableStretchKernels().back();
void BM_StretchFrame(benchmark::State& state) {
  Stretch(state, kFastest, 1);
}
BENCHMARK(BM_StretchFrame);
void BM_StretchFrameScale2(benchmark::State& state) {
  Stretch(state, kFastest, 2);
}
BENCHMARK(BM_StretchFrameScale2);
void BM_StretchFrameScale3(benchmark::State& state) {
  Stretch(state, kFastest, 3);
}
BENCHMARK(BM_StretchFrameScale3);
void BM_StretchFrameShuffleKernel(benchmark::State& state) {
  Stretch(state, StretchKernel::Shuffle, 1);
}
BENCHMARK(BM_StretchFrameShuffleKernel);
void BM_StretchFramePlainKernel(benchmark::State& state) {
  Stretch(state, StretchKernel::Plain, 1);
}
BENCHMARK(BM_StretchFramePlainKernel);
void BM_StretchFrameSdl(benchmark::State& state) {
  StretchSdl(state, 1);
}
BENCHMARK(BM_StretchFrameSdl);
void BM_StretchFrameSdlScale3(benchmark::State& state) {
  StretchSdl(state, 3);
}
BENCHMARK(BM_StretchFrameSdlScale3);
}  // namespace

VELMORTA_COMPARE(stretch_vs_sdl, BM_StretchFrame, BM_StretchFrameSdl);
VELMORTA_COMPARE(stretch_scale3_vs_sdl_scale3, BM_StretchFrameScale3, BM_StretchFrameSdlScale3);
VELMORTA_COMPARE(stretch_vs_shuffle_kernel, BM_StretchFrame, BM_StretchFrameShuffleKernel);
VELMORTA_COMPARE(stretch_scale2_vs_scale1, BM_StretchFrameScale2, BM_StretchFrame);
VELMORTA_COMPARE(stretch_scale3_vs_scale1, BM_StretchFrameScale3, BM_StretchFrame);
