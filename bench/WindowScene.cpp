/*
 * Gives benchmarks one kept window per scale and two ways to fill it. TheWindow starts video
 * itself and must have returned a window before a presenter is built, since both constructors read
 * that window's surface. Framebuffer draws in place and sends two rectangles, while WindowCopy
 * overwrites the whole surface and sends it all.
 */
#include "bench/WindowScene.h"

#include <cstdlib>

namespace bench_window {
bool StartVideo() {
  static const bool started = [] {
    // The hints come before SDL_InitSubSystem, which chooses the video driver. The static keeps
    // the result, so a failed start is not tried again.
    if (!std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }();
  return started;
}

SDL_Window* TheWindow(benchmark::State& state, int scale) {
  if (!StartVideo()) {
    state.SkipWithError("no SDL video");
    return nullptr;
  }
  static WindowHandle windows[3];
  WindowHandle& window = windows[scale - 1];
  if (!window) {
    window.reset(SDL_CreateWindow("bench", 0, 0, kWidth * scale, kHeight * scale, 0));
  }
  SDL_Surface* screen = window ? SDL_GetWindowSurface(window.get()) : nullptr;
  if (!screen) {
    state.SkipWithError("no window framebuffer");
    return nullptr;
  }
  // Framebuffer::Present writes 32-bit pixels and divides the pitch by 4, so other pixel sizes are
  // refused here.
  if (screen->format->BytesPerPixel != 4) {
    state.SkipWithError("the framebuffer has no 32-bit pixels");
    return nullptr;
  }
  return window.get();
}

Framebuffer::Framebuffer(SDL_Window* window, int scale, const PaletteEntry* colours)
    : window_(window),
      scale_(scale),
      screen_(SDL_GetWindowSurface(window)),
      palette_(LayoutOf(screen_->format)) {
  canvas_.reset(
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kStrip + kFrame, 32, screen_->format->format));
  SDL_SetSurfaceBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
  palette_.Use(colours);
  stretch_.Prepare(kFrame, kFrame, kGame.w, kGame.h, scale_);
}

void Framebuffer::Present(const FrameView& frame) {
  const SDL_Rect game = Scaled(kGame, scale_);
  const auto [top, bottom] = kept_.Take(frame);
  // The pitch is in bytes, so the row is found in bytes and game.x added after the cast to pixels.
  // At scale 2 the frame starts at row 52 × 2 = 104.
  auto* row = static_cast<std::uint8_t*>(screen_->pixels) + game.y * screen_->pitch;
  stretch_.Draw(kept_.Pixels(), kept_.Width(), palette_.Table(),
                reinterpret_cast<std::uint32_t*>(row) + game.x, screen_->pitch / 4, top, bottom);
  SDL_Rect from = kClock;
  // The canvas has no menu rows but the window does: kMenu moves the clock from y 8 to 28, which
  // scale 2 makes 56.
  SDL_Rect to = Scaled(SDL_Rect{kClock.x, kClock.y + kMenu, kClock.w, kClock.h}, scale_);
  if (scale_ == 1) {
    SDL_BlitSurface(canvas_.get(), &from, screen_, &to);
  } else {
    SDL_BlitScaled(canvas_.get(), &from, screen_, &to);
  }
  const SDL_Rect rects[2] = {to, game};
  SDL_UpdateWindowSurfaceRects(window_, rects, 2);
}

WindowCopy::WindowCopy(SDL_Window* window) : window_(window) {
  const SDL_Surface* screen = SDL_GetWindowSurface(window);
  picture_.resize(static_cast<std::size_t>(screen->pitch) * static_cast<std::size_t>(screen->h));
}

void WindowCopy::Present(const FrameView& frame) {
  frame_copy_.resize(static_cast<std::size_t>(frame.width) *
                     static_cast<std::size_t>(frame.height));
  for (int y = 0; y < frame.height; ++y) {
    std::memcpy(frame_copy_.data() + static_cast<std::ptrdiff_t>(y) * frame.width,
                frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride,
                static_cast<std::size_t>(frame.width));
  }
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  std::memcpy(screen->pixels, picture_.data(), picture_.size());
  SDL_UpdateWindowSurface(window_);
}
}  // namespace bench_window
