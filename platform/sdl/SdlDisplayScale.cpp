#include "platform/sdl/SdlDisplayScale.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <string_view>

#include "platform/present/WindowScale.h"

int DisplayScaleFactor() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "x11") return 1;
  // A connection of its own: SDL's is not to be shared, and this is asked once or twice.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const char* resources = XResourceManagerString(display);
  const int factor = resources ? XftScaleFactor(resources) : 1;
  XCloseDisplay(display);
  return factor;
}

DisplayScaleAsked::DisplayScaleAsked()
    : answer_(std::async(std::launch::async, DisplayScaleFactor)) {}

int DisplayScaleAsked::Factor() {
  // The answer can be taken once; a future that holds none any more has given it.
  if (answer_.valid()) factor_ = answer_.get();
  return factor_;
}
