// The message loop, modal loops and message boxes.
#include <algorithm>
#include <cstdio>

#include "platform/forms/ExtCtrls.h"
#include "platform/sdl/SdlBackendImpl.h"
#include "platform/sdl/SdlEndSignals.h"
#include "platform/sdl/SdlMessageBox.h"
#include "platform/services/ProgramName.h"

namespace {
// The window an input event is meant for, or 0 for events of no window.
Uint32 InputWindowOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return event.key.windowID;
    case SDL_TEXTINPUT:
      return event.text.windowID;
    case SDL_MOUSEMOTION:
      return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.windowID;
    case SDL_MOUSEWHEEL:
      return event.wheel.windowID;
    default:
      return 0;
  }
}

// A mouse event with its position in designed pixels of the target's window.
SDL_Event InDesignedPixels(SDL_Event event, const EventTarget& target, int scale) {
  auto map = [&](Sint32& x, Sint32& y) {
    const TPoint p = target.DesignedPoint(TPoint{x, y}, scale);
    x = p.x;
    y = p.y;
  };
  switch (event.type) {
    case SDL_MOUSEMOTION:
      map(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      map(event.button.x, event.button.y);
      break;
    case SDL_MOUSEWHEEL:
      map(event.wheel.mouseX, event.wheel.mouseY);
      break;
    default:
      break;
  }
  return event;
}

// The longest sleep of the message loop without an event or a timer due, in ms.
constexpr int kLongestWait = 100;

void PushWakeEvent() {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
}

// A box's text on one line of stderr: its line breaks become blanks.
void ReportOnStderr(const std::string& caption, const std::string& text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool line_end = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    line += line_end ? ' ' : text[i];
    if (line_end) ++i;
  }
  std::fprintf(stderr, "%s: %s: %s\n", ProgramName(), caption.c_str(), line.c_str());
}
}  // namespace

Uint32 SDLCALL WakeLoopOnce(Uint32, void*) {
  PushWakeEvent();
  return 0;
}

Uint32 SDLCALL WakeLoopEvery(Uint32 interval, void*) {
  PushWakeEvent();
  return interval;
}

void SdlBackend::RunLoop(const std::function<bool()>& done) {
  while (!done()) {
    SendPresented();
    EndIfAsked();
    if (done()) break;
    // Sleep until an event arrives or the next timer falls due, but never so long that a signal
    // asking the program to end waits for long (it cannot wake the wait itself).
    // Timers fall due on the installed clock, which sets them (a test driver's may run faster).
    SDL_Event event;
    const int due = TTimer::MillisecondsUntilDue(TheClock().TickCount());
    const int wait = due < 0 ? kLongestWait : std::min(due, kLongestWait);
    bool have = wait == 0 ? SDL_PollEvent(&event) == 1 : SDL_WaitEventTimeout(&event, wait) == 1;
    // Events left when the loop is done belong to the loop around this one.
    while (have) {
      Dispatch(event);
      if (done()) break;
      have = SDL_PollEvent(&event) == 1;
    }
    SwitchFullscreenWhenAsked();
    for (EventTarget* target : targets_) target->Idle();
    FitScaleToFrame();
    KeepFullscreenChoice();
    if (done()) break;
    TTimer::FireDue(TheClock().TickCount());
  }
}

void SdlBackend::CloseMainForm() {
  if (Application && Application->MainForm()) {
    RunHandler([] { Application->MainForm()->Close(); });
  } else {
    quit_ = true;
  }
}

bool SdlBackend::EndAsked() {
  return EndSignalled();
}

void SdlBackend::EndIfAsked() {
  // Modal loops end first (their done tests EndAsked), then the main loop closes the main form.
  if (end_started_ || !modal_.empty() || !EndSignalled()) return;
  end_started_ = true;
  CloseMainForm();
}

EventTarget* SdlBackend::TargetOf(Uint32 window_id) const {
  for (EventTarget* target : targets_) {
    if (target->WindowId() == window_id) return target;
  }
  return nullptr;
}

bool SdlBackend::TakesInput(const EventTarget* target) const {
  return modal_.empty() || modal_.back() == target;
}

void SdlBackend::Dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Asked from outside: as if the main form were closed.
      CloseMainForm();
      return;
    case SDL_KEYMAPCHANGED:
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
      input_.HandleEvent(event);
      return;
    case SDL_WINDOWEVENT: {
      EventTarget* target = TargetOf(event.window.windowID);
      if (!target) return;
      if (event.window.event != SDL_WINDOWEVENT_CLOSE) {
        target->HandleWindowEvent(event.window);
      } else if (TakesInput(target)) {
        target->HandleInput(event);
      }
      return;
    }
    default:
      break;
  }
  const Uint32 window_id = InputWindowOf(event);
  if (!window_id) return;
  EventTarget* target = TargetOf(window_id);
  if (!target) return;
  // The fullscreen keys were seen as they were queued.
  if (IsFullscreenKeyEvent(event) || (event.type == SDL_KEYDOWN && HandleScaleKey(event.key))) {
    return;
  }
  if (TakesInput(target)) {
    target->HandleInput(InDesignedPixels(event, *target, WindowScale()));
  } else if (event.type == SDL_MOUSEBUTTONDOWN) {
    // A click on a window behind a modal one brings the modal one forward.
    SDL_RaiseWindow(modal_.back()->Window());
  }
}

void SdlBackend::RunMessageLoop() {
  RunLoop([this] { return quit_; });
}

void SdlBackend::RunModal(EventTarget& target, const std::function<bool()>& done) {
  modal_.push_back(&target);
  // A window just shown gets the focus from the window manager, or from SDL when there is none.
  SDL_RaiseWindow(target.Window());
  // The end of the program ends the modal loops open when it is asked for; a box shown while
  // the program ends (an error when the last settings are written) still waits for its answer.
  const bool ending = quit_;
  RunLoop([&] { return (quit_ && !ending) || EndAsked() || done(); });
  modal_.erase(std::remove(modal_.begin(), modal_.end(), &target), modal_.end());
  ReturnFocusTo(ModalOwner());
}

void SdlBackend::ReturnFocusTo(SDL_Window* window) {
  // Only a window on the screen can take the focus. Without a window manager nobody else would
  // give it back.
  if (!window || (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))) return;
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
}

void SdlBackend::RunModalLoop(TForm& form) {
  FormWindow* window = WindowFor(form);
  if (SDL_Window* owner = ModalOwner(); owner && owner != window->Window()) {
    SDL_SetWindowModalFor(window->Window(), owner);
  }
  // The window is looked up first: a form destroyed meanwhile is not touched.
  RunModal(*window, [this, &form] {
    return !WindowOf(&form) || form.ModalResult != mrNone || !form.Showing();
  });
}

int SdlBackend::MessageBox(const std::string& text, const std::string& caption, TMsgDlgType type,
                           TMsgDlgButtons buttons) {
  // Ending on a signal, nobody is there to answer a box: it goes to stderr.
  if (EndAsked()) {
    ReportOnStderr(caption, text);
    return CancelResultFor(buttons);
  }
  MessageBoxWindow box(text, caption, type, buttons, text_, ModalOwner(), WindowScale(),
                       box_windows_);
  if (!box.Valid()) {
    ReportOnStderr(caption, text);
    return box.CancelResult();
  }
  targets_.push_back(&box);
  RunModal(box, [&box] { return box.Result() != mrNone; });
  targets_.erase(std::remove(targets_.begin(), targets_.end(), &box), targets_.end());
  return box.Result() != mrNone ? box.Result() : box.CancelResult();
}
