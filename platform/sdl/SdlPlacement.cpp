// Placement of a form's window: the outer frame's rectangle in screen coordinates (its client
// part in designed pixels, so that a placement means the same at every window scale), the normal
// rectangle kept while the window is maximized or minimized, the first showing (saved size,
// centring) and keeping a window reachable on the screen.
#include <algorithm>

#include "platform/present/ScreenFit.h"
#include "platform/sdl/SdlFormWindow.h"

namespace {
// How long a first showing in the maximized or minimized state waits for the window manager to
// tell the frame: without a window manager, or with one that draws none, nobody ever does.
constexpr Uint32 kFrameWaitMs = 1000;

bool Inside(const TRect& r, const SDL_Rect& area) {
  return r.Left >= area.x && r.Top >= area.y && r.Right <= area.x + area.w &&
         r.Bottom <= area.y + area.h;
}

int ShowCmdOf(TWindowState state) {
  switch (state) {
    case TWindowState::wsMaximized:
      return SW_SHOWMAXIMIZED;
    case TWindowState::wsMinimized:
      return SW_SHOWMINIMIZED;
    case TWindowState::wsNormal:
      break;
  }
  return SW_SHOWNORMAL;
}
}  // namespace

TRect FormWindow::WorkArea(SDL_Window* window) {
  int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  if (display < 0) display = 0;
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &area) != 0) SDL_GetDisplayBounds(display, &area);
  return TRect{area.x, area.y, area.x + area.w, area.y + area.h};
}

FormWindow::Borders FormWindow::FrameBorders() {
  // The frame the window manager put around the last window it framed: the best guess for a
  // window not framed yet.
  static Borders last_known;
  Borders b;
  // All zero means the window manager has not told the frame (yet), or there is none.
  if (SDL_GetWindowBordersSize(window_.get(), &b.top, &b.left, &b.bottom, &b.right) == 0 &&
      !(b == Borders{})) {
    borders_ = b;
    last_known = b;
    frame_known_ = true;
  } else if (!shown_once_) {
    borders_ = last_known;
  }
  return borders_;
}

TRect FormWindow::OuterOf(const SDL_Rect& client, const Borders& b) {
  return TRect{client.x - b.left, client.y - b.top, client.x + client.w + b.right,
               client.y + client.h + b.bottom};
}

SDL_Rect FormWindow::ClientOf(const TRect& outer, const Borders& b) {
  return SDL_Rect{outer.Left + b.left, outer.Top + b.top,
                  std::max(1, outer.Width() - b.left - b.right),
                  std::max(1, outer.Height() - b.top - b.bottom)};
}

// A rectangle not wholly on one screen (a placement saved on a screen that is gone, say) is moved
// into the work area, so that the window can always be reached. A window enlarged by the scale
// always is, so that none of it lies beyond the screen's edges or under a panel.
TRect FormWindow::ReachableOuter(TRect outer) const {
  const int displays = window_scale_ > 1 ? 0 : SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && Inside(outer, bounds)) return outer;
  }
  return MovedInto(outer, WorkArea(window_.get()));
}

// A stored rectangle smaller than the form's designed client area (or of no extent at all, as
// a damaged record may hold) gives the designed size, as far as the screen holds it: the game's
// fixed layout is never cut.
SDL_Rect FormWindow::NoSmallerThanDesigned(SDL_Rect client, const Borders& b) const {
  const SDL_Rect designed =
      PhysicalOf(SDL_Rect{0, 0, client_width_, client_height_ + menu_height_});
  const TRect area = WorkArea(window_.get());
  const int room_w = std::max(1, area.Width() - b.left - b.right);
  const int room_h = std::max(1, area.Height() - b.top - b.bottom);
  client.w = std::max(client.w, std::min(designed.w, room_w));
  client.h = std::max(client.h, std::min(designed.h, room_h));
  return client;
}

// The first showing keeps a stored placement's size; a centred form is centred on the primary
// screen, others go where the placement or the form's designed position says.
TRect FormWindow::FirstOuterRect(const Borders& b) const {
  SDL_Rect client = PhysicalOf(SDL_Rect{0, 0, client_width_, client_height_ + menu_height_});
  // A stored placement of the form's designed outer size is the designed window, whatever frame
  // this window manager draws: it gets the designed client area.
  const bool designed = stored_outer_ && stored_outer_->Width() == form_.Width &&
                        stored_outer_->Height() == form_.Height;
  if (stored_outer_ && !designed) {
    const SDL_Rect stored = NoSmallerThanDesigned(PhysicalOf(ClientOf(*stored_outer_, b)), b);
    client.w = stored.w;
    client.h = stored.h;
  }
  const TRect size = OuterOf(client, b);
  int left = form_.Left;
  int top = form_.Top;
  if (form_.Position == TPosition::poScreenCenter) {
    SDL_Rect screen{};
    SDL_GetDisplayBounds(0, &screen);
    left = screen.x + (screen.w - size.Width()) / 2;
    top = screen.y + (screen.h - size.Height()) / 2;
  } else if (stored_outer_) {
    left = stored_outer_->Left;
    top = stored_outer_->Top;
  }
  return ReachableOuter(TRect{left, top, left + size.Width(), top + size.Height()});
}

void FormWindow::PlaceClient(const SDL_Rect& client, const Borders& borders) {
  SDL_SetWindowSize(window_.get(), client.w, client.h);
  SDL_SetWindowPosition(window_.get(), client.x, client.y);
  normal_client_ = previous_normal_client_ = client;
  normal_borders_ = borders;
}

void FormWindow::ShowFirstTime() {
  const Borders guess = FrameBorders();
  PlaceClient(ClientOf(FirstOuterRect(guess), guess), guess);
  if (fullscreen_wanted_) EnterFullscreen();
  SDL_ShowWindow(window_.get());
  shown_once_ = true;
  first_placement_pending_ = true;
  first_placement_borders_ = guess;
  if (form_.WindowState() != TWindowState::wsNormal) {
    first_state_pending_ = true;
    first_state_deadline_ = SDL_GetTicks() + kFrameWaitMs;
    first_state_timer_ = SDL_AddTimer(kFrameWaitMs, &WakeLoopOnce, nullptr);
  }
  FinishFirstPlacement();
}

// Once the frame is known, the first placement is made again with it: a centred window is
// centred with its frame, a stored outer size gives the right client size. Only then does a
// maximized or minimized state apply, so that the window manager restores the window to that
// size.
void FormWindow::FinishFirstPlacement() {
  if (!first_placement_pending_ && !first_state_pending_) return;
  const Borders framed = FrameBorders();
  if (first_placement_pending_ && frame_known_) {
    first_placement_pending_ = false;
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    if (!(flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED |
                   SDL_WINDOW_FULLSCREEN)) &&
        !(framed == first_placement_borders_)) {
      PlaceClient(ClientOf(FirstOuterRect(framed), framed), framed);
    }
  }
  if (first_state_pending_ &&
      (frame_known_ || SDL_TICKS_PASSED(SDL_GetTicks(), first_state_deadline_))) {
    first_state_pending_ = false;
    ApplyWindowState(form_.WindowState());
  }
}

// Seen as SDL queues the event, when the window's state and rectangle are those of that
// moment: a window moved or resized and then minimized while the program was busy (within one
// burst of frames) is minimized before the loop could note its last normal rectangle, which is
// still its rectangle now. An uncovered part of the window is drawn again with the next frame.
int SDLCALL FormWindow::WatchWindowEvents(void* self, SDL_Event* event) {
  auto& window = *static_cast<FormWindow*>(self);
  if (event->type == SDL_MOUSEMOTION && window.window_ &&
      event->motion.windowID == SDL_GetWindowID(window.window_.get())) {
    window.pointer_moved_ = true;
    window.pointer_moved_at_ = event->motion.timestamp;
    return 0;
  }
  if (event->type != SDL_WINDOWEVENT || !window.window_ ||
      event->window.windowID != SDL_GetWindowID(window.window_.get())) {
    return 0;
  }
  switch (event->window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      if (window.queued_state_ == TWindowState::wsNormal && window.shown_once_) {
        window.NoteNormalClient(window.ClientRect());
      }
      window.queued_state_ = TWindowState::wsMinimized;
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      window.queued_state_ = TWindowState::wsMaximized;
      break;
    case SDL_WINDOWEVENT_RESTORED:
      window.queued_state_ = TWindowState::wsNormal;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // A burst of frames presents only what it changed: a part of the window uncovered
      // meanwhile is drawn with the next frame.
      window.needs_paint_ = true;
      break;
    default:
      break;
  }
  return 0;
}

void FormWindow::NoteNormalClient(const SDL_Rect& now) {
  if (SDL_RectEquals(&now, &normal_client_)) return;
  previous_normal_client_ = normal_client_;
  normal_client_ = now;
}

void FormWindow::NoteNormalRect() {
  if (!shown_once_) return;
  const Uint32 flags = SDL_GetWindowFlags(window_.get());
  if (fullscreen_ || (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED |
                               SDL_WINDOW_FULLSCREEN)))
    return;
  normal_borders_ = FrameBorders();
  NoteNormalClient(ClientRect());
}

WindowPlacement FormWindow::GetPlacement() {
  WindowPlacement placement;
  // The window manager has no use for them; they are kept as they were set.
  placement.ptMinPosition = min_position_;
  placement.ptMaxPosition = max_position_;
  if (!shown_once_) {
    placement.showCmd = ShowCmdOf(form_.WindowState());
    placement.rcNormalPosition =
        stored_outer_
            ? *stored_outer_
            : OuterOf(SDL_Rect{form_.Left, form_.Top, client_width_, client_height_ + menu_height_},
                      FrameBorders());
    return placement;
  }
  NoteNormalRect();
  const Uint32 flags = SDL_GetWindowFlags(window_.get());
  // A state still waiting for the frame is the window's state already.
  placement.showCmd = first_state_pending_             ? ShowCmdOf(form_.WindowState())
                      : (flags & SDL_WINDOW_MINIMIZED) ? SW_SHOWMINIMIZED
                      : (flags & SDL_WINDOW_MAXIMIZED) ? SW_SHOWMAXIMIZED
                                                       : SW_SHOWNORMAL;
  placement.rcNormalPosition = OuterOf(DesignedOf(normal_client_), normal_borders_);
  return placement;
}

// Before the first showing the placement is kept for it, and the window state is then the
// form's; afterwards it applies at once.
void FormWindow::SetPlacement(const WindowPlacement& placement) {
  min_position_ = placement.ptMinPosition;
  max_position_ = placement.ptMaxPosition;
  if (!shown_once_) {
    stored_outer_ = placement.rcNormalPosition;
    return;
  }
  const Borders b = normal_borders_;
  const TRect outer =
      OuterOf(NoSmallerThanDesigned(PhysicalOf(ClientOf(placement.rcNormalPosition, b)), b), b);
  if (fullscreen_) {
    // Where the window goes when it is a window again.
    normal_client_ = ClientOf(ReachableOuter(outer), b);
    return;
  }
  if (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) {
    SDL_RestoreWindow(window_.get());
  }
  PlaceClient(ClientOf(ReachableOuter(outer), b), b);
  if (placement.showCmd == SW_SHOWMAXIMIZED) {
    UpdateFrameHints(TWindowState::wsMaximized);
    SDL_MaximizeWindow(window_.get());
  }
  if (placement.showCmd == SW_SHOWMINIMIZED) SDL_MinimizeWindow(window_.get());
}
