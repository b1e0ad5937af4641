// One frame's presentation as the game's window does it: the 360 × 360 frame expanded and
// stretched in one pass into its 384 × 360 rectangle of the window's framebuffer, the strip's
// changed text copied in beside it, and both rectangles sent to the screen; beside the floor of
// any presentation of this window: copying the 8-bit frame, copying a whole 32-bit window
// picture and sending all of it to the screen. A third run does the frame the way SDL's renderer
// does it (expand into a streaming texture, stretch it into the window, copy the canvas texture,
// present), as the game did before. The window is a real SDL window: on the X server of DISPLAY
// when there is one, else on SDL's off-screen driver. Before timing, the stretched frame is
// checked to equal SDL's own stretch of the same picture. The first two are measured again with
// the window at scale 2 (768 × 824, every pixel a 2 × 2 square), where the frame is checked to
// equal SDL's stretch doubled by SDL's scaled blit.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bench/Compare.h"
#include "engine/TGameB.h"
#include "platform/FrameExpand.h"
#include "platform/FrameStretch.h"
#include "platform/sdl/SdlHandles.h"

namespace {
constexpr int kFrame = 360;
constexpr int kWidth = 384;
constexpr int kMenu = 20;
constexpr int kStrip = 32;
constexpr int kHeight = kMenu + kStrip + kFrame;
const SDL_Rect kGame{0, kMenu + kStrip, kWidth, kFrame};
// What the race writes on the strip in a frame: the clock.
const SDL_Rect kClock{90, 8, 85, 16};

using Window = WindowHandle;
using Renderer = RendererHandle;
using Texture = TextureHandle;
using Surface = SurfaceHandle;

// SDL's video, on the off-screen driver where no display is named, started once.
bool StartVideo() {
  static const bool started = [] {
    if (!std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }();
  return started;
}

PixelLayout LayoutOf(const SDL_PixelFormat* f) {
  return PixelLayout{f->Rshift, f->Gshift, f->Bshift, f->Amask};
}

SDL_Rect Scaled(const SDL_Rect& r, int scale) {
  return SDL_Rect{r.x * scale, r.y * scale, r.w * scale, r.h * scale};
}

// A frame of random pixels in the engine's palette and the window at a scale.
struct Scene {
  std::vector<std::uint8_t> frame = std::vector<std::uint8_t>(kFrame * kFrame);
  std::vector<std::uint8_t> frame_copy = std::vector<std::uint8_t>(kFrame * kFrame);
  PaletteEntry colours[256];
  int scale;
  Window window;

  explicit Scene(int window_scale = 1) : scale(window_scale) {
    std::mt19937 rng(14);
    for (auto& p : frame) p = static_cast<std::uint8_t>(rng());
    for (int i = 0; i < 256; ++i) colours[i] = TGW::GeneratedColour(i);
    window.reset(SDL_CreateWindow("bench", 0, 0, kWidth * scale, kHeight * scale, 0));
  }
};

// The window's framebuffer with the frame and the strip put the way the game's window does.
struct Framebuffer {
  explicit Framebuffer(Scene& s)
      : scene(s), screen(SDL_GetWindowSurface(s.window.get())), palette(LayoutOf(screen->format)) {
    canvas.reset(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kStrip + kFrame, 32, screen->format->format));
    SDL_SetSurfaceBlendMode(canvas.get(), SDL_BLENDMODE_NONE);
    palette.Use(scene.colours);
    stretch.Prepare(kFrame, kFrame, kGame.w, kGame.h, scene.scale);
  }
  void Frame() {
    const SDL_Rect game = Scaled(kGame, scene.scale);
    std::memcpy(scene.frame_copy.data(), scene.frame.data(), scene.frame.size());
    auto* row = static_cast<std::uint8_t*>(screen->pixels) + game.y * screen->pitch;
    stretch.Draw(scene.frame_copy.data(), kFrame, palette.Table(),
                 reinterpret_cast<std::uint32_t*>(row) + game.x, screen->pitch / 4);
    SDL_Rect from = kClock;
    SDL_Rect to = Scaled(SDL_Rect{kClock.x, kClock.y + kMenu, kClock.w, kClock.h}, scene.scale);
    if (scene.scale == 1) {
      SDL_BlitSurface(canvas.get(), &from, screen, &to);
    } else {
      SDL_BlitScaled(canvas.get(), &from, screen, &to);
    }
    const SDL_Rect rects[2] = {to, game};
    SDL_UpdateWindowSurfaceRects(scene.window.get(), rects, 2);
  }
  Scene& scene;
  SDL_Surface* screen;
  FramePalette palette;
  FrameStretch stretch;
  Surface canvas;
};

Scene* TheScene(benchmark::State& state, int scale = 1) {
  if (!StartVideo()) {
    state.SkipWithError("no SDL video");
    return nullptr;
  }
  static Scene scale1(1);
  static Scene scale2(2);
  Scene& scene = scale == 1 ? scale1 : scale2;
  if (!scene.window || !SDL_GetWindowSurface(scene.window.get())) {
    state.SkipWithError("no window framebuffer");
    return nullptr;
  }
  if (SDL_GetWindowSurface(scene.window.get())->format->BytesPerPixel != 4) {
    state.SkipWithError("the framebuffer has no 32-bit pixels");
    return nullptr;
  }
  return &scene;
}

// The stretch must give SDL's pixels: SDL's scaled blit of the expanded frame, at a window
// scale blitted again to that many times its size.
bool StretchesLikeSdl(benchmark::State& state, Framebuffer& ours) {
  ours.Frame();
  const Uint32 format = ours.screen->format->format;
  const SDL_Rect game = Scaled(kGame, ours.scene.scale);
  Surface expanded(SDL_CreateRGBSurfaceWithFormat(0, kFrame, kFrame, 32, format));
  Surface stretched(SDL_CreateRGBSurfaceWithFormat(0, kGame.w, kGame.h, 32, format));
  Surface theirs(SDL_CreateRGBSurfaceWithFormat(0, game.w, game.h, 32, format));
  ExpandFrame(ours.scene.frame.data(), kFrame, kFrame, kFrame, ours.palette.Table(),
              static_cast<std::uint32_t*>(expanded->pixels), expanded->pitch / 4);
  SDL_SetSurfaceBlendMode(expanded.get(), SDL_BLENDMODE_NONE);
  SDL_SetSurfaceBlendMode(stretched.get(), SDL_BLENDMODE_NONE);
  SDL_BlitScaled(expanded.get(), nullptr, stretched.get(), nullptr);
  SDL_BlitScaled(stretched.get(), nullptr, theirs.get(), nullptr);
  for (int y = 0; y < game.h; ++y) {
    const auto* a = static_cast<const std::uint8_t*>(ours.screen->pixels) +
                    (game.y + y) * ours.screen->pitch + game.x * 4;
    const auto* b = static_cast<const std::uint8_t*>(theirs->pixels) + y * theirs->pitch;
    if (std::memcmp(a, b, static_cast<std::size_t>(game.w) * 4) != 0) {
      state.SkipWithError("the stretched frame differs from SDL's");
      return false;
    }
  }
  return true;
}

void FrameFramebuffer(benchmark::State& state, int scale) {
  Scene* scene = TheScene(state, scale);
  if (!scene) return;
  Framebuffer ours(*scene);
  if (!StretchesLikeSdl(state, ours)) return;
  for (auto _ : state) {
    ours.Frame();
    benchmark::ClobberMemory();
  }
}

void FrameFloor(benchmark::State& state, int scale) {
  Scene* scene = TheScene(state, scale);
  if (!scene) return;
  SDL_Surface* screen = SDL_GetWindowSurface(scene->window.get());
  std::vector<std::uint8_t> picture(static_cast<std::size_t>(screen->pitch) * screen->h);
  for (auto _ : state) {
    std::memcpy(scene->frame_copy.data(), scene->frame.data(), scene->frame.size());
    std::memcpy(screen->pixels, picture.data(), picture.size());
    SDL_UpdateWindowSurface(scene->window.get());
    benchmark::ClobberMemory();
  }
}

void BM_FrameFramebuffer(benchmark::State& state) {
  FrameFramebuffer(state, 1);
}
BENCHMARK(BM_FrameFramebuffer);

void BM_FrameFloor(benchmark::State& state) {
  FrameFloor(state, 1);
}
BENCHMARK(BM_FrameFloor);

void BM_FrameFramebufferScale2(benchmark::State& state) {
  FrameFramebuffer(state, 2);
}
BENCHMARK(BM_FrameFramebufferScale2);

void BM_FrameFloorScale2(benchmark::State& state) {
  FrameFloor(state, 2);
}
BENCHMARK(BM_FrameFloorScale2);

// The earlier way, through SDL's renderer; its own window, as a renderer takes the window's
// framebuffer over.
void BM_FrameRenderer(benchmark::State& state) {
  if (!TheScene(state)) return;
  Scene scene;
  Renderer renderer(SDL_CreateRenderer(scene.window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer.get(), &info);
  const Uint32 format = SDL_GetWindowPixelFormat(scene.window.get());
  auto texture = [&](int w, int h) {
    Texture t(SDL_CreateTexture(renderer.get(), format, SDL_TEXTUREACCESS_STREAMING, w, h));
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
    return t;
  };
  Texture frame = texture(kFrame, kFrame);
  Texture canvas = texture(kWidth, kStrip + kFrame);
  Texture menu = texture(kWidth, kMenu);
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
    ExpandFrame(scene.frame.data(), kFrame, kFrame, kFrame, palette.Table(),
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
BENCHMARK(BM_FrameRenderer);
}  // namespace

VELMORTA_COMPARE(frame_floor, BM_FrameFramebuffer, BM_FrameFloor);
VELMORTA_COMPARE(frame_floor_scale2, BM_FrameFramebufferScale2, BM_FrameFloorScale2);
VELMORTA_COMPARE(frame_renderer, BM_FrameFramebuffer, BM_FrameRenderer);
