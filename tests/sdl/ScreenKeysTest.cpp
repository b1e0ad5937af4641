// The keys of the window scale and of fullscreen, beside the game's own keys and its menu's.
#include "platform/sdl/SdlScreenKeys.h"

#include <gtest/gtest.h>

namespace {

// Value-initialised first, so scancode and the unused field are zero and a case differs from
// another only in its key code and modifiers.
SDL_Keysym Key(SDL_Keycode sym, Uint16 mod) {
  SDL_Keysym key{};
  key.sym = sym;
  key.mod = mod;
  return key;
}

// What one key press should give. A step of 0, which Ctrl+0 gives, is an answer of its own and
// differs from nullopt, which means the press is no scale key at all; hence the optional.
struct Case {
  SDL_Keycode sym;
  Uint16 mod;
  std::optional<int> scale_step;
  bool fullscreen;
};

// Shift and Num Lock leave a match standing, as Ctrl+Shift+plus still steps by 1, while a further
// Ctrl, Alt or GUI key undoes it: F11 with Ctrl is nobody's.
TEST(ScreenKeys, OnlyTheirOwnKeysChangeTheScaleOrFullscreen) {
  const Case cases[] = {
      {SDLK_EQUALS, KMOD_LCTRL, 1, false},
      {SDLK_PLUS, KMOD_RCTRL | KMOD_SHIFT, 1, false},
      {SDLK_KP_PLUS, KMOD_LCTRL, 1, false},
      {SDLK_MINUS, KMOD_LCTRL, -1, false},
      {SDLK_KP_MINUS, KMOD_RCTRL, -1, false},
      {SDLK_0, KMOD_LCTRL, 0, false},
      {SDLK_KP_0, KMOD_LCTRL | KMOD_NUM, 0, false},
      {SDLK_EQUALS, KMOD_LCTRL | KMOD_LALT, std::nullopt, false},
      {SDLK_MINUS, KMOD_NONE, std::nullopt, false},
      {SDLK_F11, KMOD_NONE, std::nullopt, true},
      {SDLK_F11, KMOD_SHIFT | KMOD_NUM, std::nullopt, true},
      {SDLK_RETURN, KMOD_LALT, std::nullopt, true},
      {SDLK_KP_ENTER, KMOD_RALT, std::nullopt, true},
      {SDLK_F11, KMOD_LCTRL, std::nullopt, false},
      {SDLK_F11, KMOD_LALT, std::nullopt, false},
      {SDLK_RETURN, KMOD_LCTRL | KMOD_LALT, std::nullopt, false},
      {SDLK_RETURN, KMOD_LGUI | KMOD_LALT, std::nullopt, false},
      // The game's keys and the menu's access keys stay theirs.
      {SDLK_RETURN, KMOD_NONE, std::nullopt, false},
      {SDLK_KP_ENTER, KMOD_NONE, std::nullopt, false},
      {SDLK_F2, KMOD_NONE, std::nullopt, false},
      {SDLK_z, KMOD_NONE, std::nullopt, false},
      {SDLK_t, KMOD_LALT, std::nullopt, false},
      {SDLK_r, KMOD_RALT, std::nullopt, false},
      {SDLK_0, KMOD_NONE, std::nullopt, false},
  };
  // Both functions see every press, so a scale key is also shown not to switch fullscreen, and the
  // reverse.
  for (const Case& c : cases) {
    const SDL_Keysym key = Key(c.sym, c.mod);
    EXPECT_EQ(ScaleKeyStep(key), c.scale_step) << SDL_GetKeyName(c.sym) << " with " << c.mod;
    EXPECT_EQ(IsFullscreenKey(key), c.fullscreen) << SDL_GetKeyName(c.sym) << " with " << c.mod;
  }
}

}  // namespace
