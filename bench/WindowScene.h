// A real SDL window of the game's size (on the X server of DISPLAY when there is one, else on
// SDL's off-screen driver) at a window scale, and the game's way of putting a frame into it: the
// 360 × 360 frame kept, expanded and stretched in one pass into its 384 × 360 rectangle of the
// window's framebuffer, the strip's clock copied in beside it, and both rectangles sent to the
// screen. The floor of any presentation of this window is beside it: copying the 8-bit frame,
// copying a whole 32-bit window picture and sending all of it to the screen.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/present/FrameExpand.h"
#include "platform/present/FrameStretch.h"
#include "platform/present/FrameView.h"
#include "platform/present/KeptFrame.h"
#include "platform/sdl/SdlHandles.h"

namespace bench_window {
constexpr int kFrame = 360;
constexpr int kWidth = 384;
constexpr int kMenu = 20;
constexpr int kStrip = 32;
constexpr int kHeight = kMenu + kStrip + kFrame;
const SDL_Rect kGame{0, kMenu + kStrip, kWidth, kFrame};
// What the race writes on the strip in a frame: the clock.
const SDL_Rect kClock{90, 8, 85, 16};

// SDL's video, started once; false where there is none.
bool StartVideo();

inline PixelLayout LayoutOf(const SDL_PixelFormat* f) {
  return PixelLayout{f->Rshift, f->Gshift, f->Bshift, f->Amask};
}

inline SDL_Rect Scaled(const SDL_Rect& r, int scale) {
  return SDL_Rect{r.x * scale, r.y * scale, r.w * scale, r.h * scale};
}

// The window at a scale (1 to 3), made once; null, with the benchmark skipped, where SDL gives
// no window with a 32-bit framebuffer.
SDL_Window* TheWindow(benchmark::State& state, int scale);

// The window's framebuffer with frames put the way the game's window does.
class Framebuffer {
 public:
  Framebuffer(SDL_Window* window, int scale, const PaletteEntry* colours);
  // Presents a frame: its changed rows kept and drawn (every row where the frame moved), the
  // clock's part of the strip copied, both rectangles sent.
  void Present(const FrameView& frame);
  SDL_Surface* Screen() const { return screen_; }
  const std::uint32_t* Table() const { return palette_.Table(); }

 private:
  SDL_Window* window_;
  int scale_;
  SDL_Surface* screen_;
  FramePalette palette_;
  KeptFrame kept_;
  FrameStretch stretch_;
  SurfaceHandle canvas_;
};

// The floor: copies the 8-bit frame and a whole window picture, and sends all of it.
class WindowCopy {
 public:
  explicit WindowCopy(SDL_Window* window);
  void Present(const FrameView& frame);

 private:
  SDL_Window* window_;
  std::vector<std::uint8_t> frame_copy_;
  std::vector<std::uint8_t> picture_;
};
}  // namespace bench_window
