/*
 * Recognises display keys from modifiers and keycode alone, keeping no state.
 */
#include "platform/sdl/SdlScreenKeys.h"

std::optional<int> ScaleKeyStep(const SDL_Keysym& key) {
  // Alt or GUI held with Ctrl rules a step out; Shift is ignored, so Ctrl+Shift+= still gives 1.
  if (!(key.mod & KMOD_CTRL) || (key.mod & (KMOD_ALT | KMOD_GUI))) return std::nullopt;
  switch (key.sym) {
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
      return 1;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return -1;
    case SDLK_0:
    case SDLK_KP_0:
      return 0;
    default:
      return std::nullopt;
  }
}

bool IsFullscreenKey(const SDL_Keysym& key) {
  if (key.mod & (KMOD_CTRL | KMOD_GUI)) return false;
  return (key.mod & KMOD_ALT) ? key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER
                              : key.sym == SDLK_F11;
}
