#include "platform/sdl/SdlBoxWindows.h"

#include "platform/forms/Forms.h"
#include "platform/sdl/SdlIcon.h"
#include "platform/sdl/SdlWindowFrame.h"

SDL_Window* BoxWindows::Take(const std::string& caption, int width, int height) {
  Slot* free = nullptr;
  for (Slot& slot : slots_) {
    if (!slot.taken) free = &slot;
  }
  if (!free) {
    WindowHandle made(SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_HIDDEN));
    if (!made) return nullptr;
    ApplyFrameHints(made.get(), kMessageBoxFrame, false);
    free = &slots_.emplace_back(Slot{std::move(made)});
  }
  SDL_Window* window = free->window.get();
  // The program's icon, given anew: the window manager would otherwise keep the one it chose
  // when the window was first shown, perhaps before the program's window was there.
  const TForm* main = Application ? Application->MainForm() : nullptr;
  if (const SurfaceHandle icon = main ? IconSurface(main->Icon) : nullptr) {
    SDL_SetWindowIcon(window, icon.get());
  }
  SDL_SetWindowTitle(window, caption.c_str());
  SDL_SetWindowSize(window, width, height);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  free->taken = true;
  return window;
}

void BoxWindows::Give(SDL_Window* window) {
  for (Slot& slot : slots_) {
    if (slot.window.get() != window) continue;
    SDL_HideWindow(window);
    slot.taken = false;
  }
}
