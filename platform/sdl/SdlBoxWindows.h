// The windows of the message boxes, kept for the program's life.
//
// SDL wakes its own wait for events with a message to its newest window, sent over a second
// connection to the X server. A box is the newest window while it is open, and an event arriving
// during the wait (the very key that answers the box) sends it such a message; destroyed at once,
// the box's window may be gone before the server handles that message, which it then answers
// with an error (BadWindow on X_SendEvent). So a box's window is only hidden when the box
// closes, and the next box shows it again; the windows go with the backend, after the last wait.
#pragma once

#include <string>
#include <vector>

#include "platform/sdl/SdlHandles.h"

class BoxWindows {
 public:
  // A hidden window of that caption and size (in pixels), to be centred when shown; null when
  // no window can be made.
  SDL_Window* Take(const std::string& caption, int width, int height);
  // Hides a window that Take gave and keeps it for another box.
  void Give(SDL_Window* window);

 private:
  struct Slot {
    WindowHandle window;
    bool taken = false;
  };
  std::vector<Slot> slots_;
};
