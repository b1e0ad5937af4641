// One frame's presentation as the game's window does it (bench/WindowScene.h) beside the floor of
// any presentation of this window, copying the frame and a whole window picture and sending it,
// at window scales 1, 2 and 3; the scaled presentations also beside the one at scale 1, as their
// cost should grow with the pixels written and no more. A last run does the frame the way SDL's
// renderer does it (expand into a streaming texture, stretch it into the window, copy the canvas
// texture, present), as the game did before. The frame is one of random pixels presented as a
// frame whose background scrolled, so that every row is drawn. Before timing, the stretched
// frame is checked to equal SDL's own stretch of the same picture, at a scale blitted again to
// that many times its size by SDL's scaled blit.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "bench/Compare.h"
#include "bench/WindowScene.h"
#include "engine/TGameB.h"
#include "platform/present/FrameExpand.h"
#include "platform/sdl/SdlHandles.h"

namespace {
using namespace bench_window;

// A frame of random pixels in the engine's palette.
struct RandomFrame {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kFrame * kFrame);
  PaletteEntry colours[256];
  RandomFrame() {
    std::mt19937 rng(14);
    for (auto& p : pixels) p = static_cast<std::uint8_t>(rng());
    for (int i = 0; i < 256; ++i) colours[i] = TGW::GeneratedColour(i);
  }
  FrameView View() {
    FrameView view{pixels.data(), kFrame, kFrame, kFrame, colours};
    view.moved = true;
    return view;
  }
};

// The stretch must give SDL's pixels: SDL's scaled blit of the expanded frame, at a window
// scale blitted again to that many times its size.
bool StretchesLikeSdl(benchmark::State& state, Framebuffer& ours, RandomFrame& frame, int scale) {
  ours.Present(frame.View());
  SDL_Surface* screen = ours.Screen();
  const Uint32 format = screen->format->format;
  const SDL_Rect game = Scaled(kGame, scale);
  SurfaceHandle expanded(SDL_CreateRGBSurfaceWithFormat(0, kFrame, kFrame, 32, format));
  SurfaceHandle stretched(SDL_CreateRGBSurfaceWithFormat(0, kGame.w, kGame.h, 32, format));
  SurfaceHandle theirs(SDL_CreateRGBSurfaceWithFormat(0, game.w, game.h, 32, format));
  ExpandFrame(frame.pixels.data(), kFrame, kFrame, kFrame, ours.Table(),
              static_cast<std::uint32_t*>(expanded->pixels), expanded->pitch / 4);
  SDL_SetSurfaceBlendMode(expanded.get(), SDL_BLENDMODE_NONE);
  SDL_SetSurfaceBlendMode(stretched.get(), SDL_BLENDMODE_NONE);
  SDL_BlitScaled(expanded.get(), nullptr, stretched.get(), nullptr);
  SDL_BlitScaled(stretched.get(), nullptr, theirs.get(), nullptr);
  for (int y = 0; y < game.h; ++y) {
    const auto* a = static_cast<const std::uint8_t*>(screen->pixels) +
                    (game.y + y) * screen->pitch + game.x * 4;
    const auto* b = static_cast<const std::uint8_t*>(theirs->pixels) + y * theirs->pitch;
    if (std::memcmp(a, b, static_cast<std::size_t>(game.w) * 4) != 0) {
      state.SkipWithError("the stretched frame differs from SDL's");
      return false;
    }
  }
  return true;
}

void PresentFrame(benchmark::State& state, int scale) {
  SDL_Window* window = TheWindow(state, scale);
  if (!window) return;
  RandomFrame frame;
  Framebuffer ours(window, scale, frame.colours);
  if (!StretchesLikeSdl(state, ours, frame, scale)) return;
  for (auto _ : state) {
    ours.Present(frame.View());
    benchmark::ClobberMemory();
  }
}

void CopyWholeWindow(benchmark::State& state, int scale) {
  SDL_Window* window = TheWindow(state, scale);
  if (!window) return;
  RandomFrame frame;
  WindowCopy floor(window);
  for (auto _ : state) {
    floor.Present(frame.View());
    benchmark::ClobberMemory();
  }
}

void BM_PresentFrameToWindow(benchmark::State& state) {
  PresentFrame(state, 1);
}
BENCHMARK(BM_PresentFrameToWindow);

void BM_CopyWholeWindow(benchmark::State& state) {
  CopyWholeWindow(state, 1);
}
BENCHMARK(BM_CopyWholeWindow);

void BM_PresentFrameToWindowScale2(benchmark::State& state) {
  PresentFrame(state, 2);
}
BENCHMARK(BM_PresentFrameToWindowScale2);

void BM_CopyWholeWindowScale2(benchmark::State& state) {
  CopyWholeWindow(state, 2);
}
BENCHMARK(BM_CopyWholeWindowScale2);

void BM_PresentFrameToWindowScale3(benchmark::State& state) {
  PresentFrame(state, 3);
}
BENCHMARK(BM_PresentFrameToWindowScale3);

// The frame drawn through SDL's renderer (VELMORTA_PRESENT=renderer); its own window, as a
// renderer takes the window's framebuffer over.
void BM_PresentFrameThroughRenderer(benchmark::State& state) {
  if (!TheWindow(state, 1)) return;
  RandomFrame scene;
  const WindowHandle window(SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, 0));
  const RendererHandle renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  const Uint32 format = SDL_GetWindowPixelFormat(window.get());
  auto texture = [&](int w, int h) {
    TextureHandle t(SDL_CreateTexture(renderer.get(), format, SDL_TEXTUREACCESS_STREAMING, w, h));
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
    return t;
  };
  const TextureHandle frame = texture(kFrame, kFrame);
  const TextureHandle canvas = texture(kWidth, kStrip + kFrame);
  const TextureHandle menu = texture(kWidth, kMenu);
  if (!frame || !canvas || !menu) {
    state.SkipWithError("no textures");
    return;
  }
  SDL_PixelFormat* f = SDL_AllocFormat(format);
  FramePalette palette(LayoutOf(f));
  SDL_FreeFormat(f);
  std::vector<std::uint32_t> canvas_pixels(kWidth * (kStrip + kFrame));
  for (auto _ : state) {
    palette.Use(scene.colours);
    void* pixels = nullptr;
    int pitch = 0;
    SDL_LockTexture(frame.get(), nullptr, &pixels, &pitch);
    ExpandFrame(scene.pixels.data(), kFrame, kFrame, kFrame, palette.Table(),
                static_cast<std::uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(frame.get());
    SDL_UpdateTexture(canvas.get(), &kClock, canvas_pixels.data(), kWidth * 4);
    const SDL_Rect canvas_rect{0, kMenu, kWidth, kStrip + kFrame};
    const SDL_Rect bar{0, 0, kWidth, kMenu};
    SDL_RenderCopy(renderer.get(), canvas.get(), nullptr, &canvas_rect);
    SDL_RenderCopy(renderer.get(), frame.get(), nullptr, &kGame);
    SDL_RenderCopy(renderer.get(), menu.get(), nullptr, &bar);
    SDL_RenderPresent(renderer.get());
  }
}
BENCHMARK(BM_PresentFrameThroughRenderer);
}  // namespace

VELMORTA_COMPARE(present_frame_vs_window_copy, BM_PresentFrameToWindow, BM_CopyWholeWindow);
VELMORTA_COMPARE(present_frame_scale2_vs_window_copy_scale2, BM_PresentFrameToWindowScale2,
                 BM_CopyWholeWindowScale2);
VELMORTA_COMPARE(present_frame_scale2_vs_scale1, BM_PresentFrameToWindowScale2,
                 BM_PresentFrameToWindow);
VELMORTA_COMPARE(present_frame_scale3_vs_scale1, BM_PresentFrameToWindowScale3,
                 BM_PresentFrameToWindow);
VELMORTA_COMPARE(present_frame_vs_renderer, BM_PresentFrameToWindow,
                 BM_PresentFrameThroughRenderer);
