// A form's window filling its screen: SDL's desktop fullscreen, the picture at the largest whole
// factor that fits, centred on black, and the pointer hidden while it stands still. The window
// keeps its own scale and normal rectangle meanwhile, and is put back there when it leaves.
#include <cstdio>

#include "platform/present/ScreenFit.h"
#include "platform/sdl/SdlFormWindow.h"
#include "platform/services/ProgramName.h"

namespace {
// How long the pointer stands still before it hides.
constexpr Uint32 kPointerStillMs = 2000;
}  // namespace

void FormWindow::SetFullscreen(bool on) {
  if (on == fullscreen_wanted_) return;
  fullscreen_wanted_ = on;
  if (!shown_once_) return;
  if (on) {
    EnterFullscreen();
  } else {
    LeaveFullscreen();
  }
}

void FormWindow::EnterFullscreen() {
  if (fullscreen_) return;
  NoteNormalRect();
  if (SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    std::fprintf(stderr, "%s: cannot fill the screen: %s\n", ProgramName(), SDL_GetError());
    fullscreen_wanted_ = false;
    return;
  }
  fullscreen_ = true;
  pointer_moved_ = true;
  pointer_moved_at_ = SDL_GetTicks();
  menu_dirty_ = true;
  needs_paint_ = true;
}

void FormWindow::LeaveFullscreen() {
  if (!fullscreen_) return;
  SDL_SetWindowFullscreen(window_.get(), 0);
  fullscreen_ = false;
  LayOut(0, 0);
  HidePointerWhenStill();
  // Back at its place: the window manager's own memory of it may be of another scale. A
  // maximized window is the window manager's to place.
  if (!(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED)) {
    PlaceClient(normal_client_, normal_borders_);
  }
  menu_dirty_ = true;
  needs_paint_ = true;
}

void FormWindow::LayOut(int screen_width, int screen_height) {
  ScreenLayout layout{window_scale_, 0, 0};
  if (fullscreen_) {
    layout =
        CentredOnScreen(client_width_, client_height_ + menu_height_, screen_width, screen_height);
  }
  origin_ = SDL_Point{layout.left, layout.top};
  if (layout.scale == scale_) return;
  scale_ = layout.scale;
  picture_.reset();
  RebuildSharpCanvas();
  menu_dirty_ = true;
}

void FormWindow::HidePointerWhenStill() {
  if (!fullscreen_) {
    if (pointer_hidden_) SDL_ShowCursor(SDL_ENABLE);
    pointer_hidden_ = false;
    return;
  }
  const Uint32 now = SDL_GetTicks();
  if (pointer_moved_) {
    pointer_moved_ = false;
    if (pointer_hidden_) SDL_ShowCursor(SDL_ENABLE);
    pointer_hidden_ = false;
  }
  if (pointer_hidden_) return;
  const Uint32 due = pointer_moved_at_ + kPointerStillMs;
  if (SDL_TICKS_PASSED(now, due)) {
    SDL_ShowCursor(SDL_DISABLE);
    pointer_hidden_ = true;
    return;
  }
  // The loop may sleep until an event: it is woken when the pointer is due to hide.
  if (pointer_wake_due_ == 0 || SDL_TICKS_PASSED(now, pointer_wake_due_)) {
    pointer_wake_due_ = due;
    SDL_AddTimer(due - now, &WakeLoopOnce, nullptr);
  }
}
