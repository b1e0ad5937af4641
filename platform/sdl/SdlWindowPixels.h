// A window's picture in memory, drawn by the program and sent to the screen in parts.
//
// SDL's window surface waits after each send until the X server has answered, so that nothing
// is drawn over pixels the server has yet to read: a sleep and a wake-up every frame, as costly
// as drawing the frame. On an X display with shared memory the pixels here lie in memory shared
// with the server, and a send asks the server to say when it has read them (a completion
// event, which the program's next reading of events takes in) instead of waiting for it. The
// pixels wait only when they are to be drawn on before that news has come, a frame later at
// the least. Elsewhere, or when the shared memory cannot be had, SDL's window surface serves.
#pragma once

#include <SDL.h>

#include <memory>

class WindowPixels {
 public:
  explicit WindowPixels(SDL_Window* window);
  ~WindowPixels();
  WindowPixels(const WindowPixels&) = delete;
  WindowPixels& operator=(const WindowPixels&) = delete;

  // The surface of the window's size to draw into, once the screen has read what was sent
  // from it; null when there is none.
  SDL_Surface* Surface();
  // Sends the parts of the surface to the screen; the whole surface when count is 0.
  void Send(const SDL_Rect* parts, int count);

 private:
  struct SharedImage;
  // The shared pixels of the window's size, or null when the display offers none.
  static std::unique_ptr<SharedImage> MakeShared(SDL_Window* window, int width, int height);

  SDL_Window* window_;
  std::unique_ptr<SharedImage> shared_;
  bool shared_refused_ = false;  // tried and failed once: SDL's surface from then on
};
