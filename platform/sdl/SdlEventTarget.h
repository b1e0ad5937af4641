// A window of the layer as the message loop sees it: it answers the events of its SDL window.
#pragma once

#include <SDL.h>

#include "platform/present/WindowScale.h"

class EventTarget {
 public:
  virtual ~EventTarget() = default;
  virtual SDL_Window* Window() const = 0;
  Uint32 WindowId() const { return SDL_GetWindowID(Window()); }
  // A point of the window's client area on the screen in designed pixels, for a window shown
  // at the scale.
  virtual TPoint DesignedPoint(TPoint window_point, int scale) const {
    return ToDesignPixels(window_point, scale);
  }
  // Keys, mouse and the close request. While a modal window is open only it gets them. The
  // handler may run the program's code, which may destroy this target.
  virtual void HandleInput(const SDL_Event& event) = 0;
  // Exposure, size, position and state changes; never runs the program's code.
  virtual void HandleWindowEvent(const SDL_WindowEvent& event) = 0;
  // After each batch of events: draw anew what needs it.
  virtual void Idle() = 0;
};

// Callbacks for SDL timers, run on SDL's timer thread: each pushes an empty event, which wakes a
// message loop sleeping for events so that its windows look at their state again. Once, or every
// interval until the timer is removed.
Uint32 SDLCALL WakeLoopOnce(Uint32 interval, void* unused);
Uint32 SDLCALL WakeLoopEvery(Uint32 interval, void* unused);
