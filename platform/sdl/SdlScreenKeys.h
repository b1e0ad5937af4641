// The keys that change how the windows are shown, beside the game's own: Ctrl with +, - or 0
// for the window scale, F11 and Alt+Enter for fullscreen. None of them is a key of the game or
// of its menu (Alt with a letter, Return alone).
#pragma once

#include <SDL.h>

#include <optional>

// Ctrl with + (or =, + without Shift on most layouts) is 1, with - is -1, with 0 is 0 (back to
// automatic); none for any other key.
std::optional<int> ScaleKeyStep(const SDL_Keysym& key);

// F11, or Alt with Enter.
bool IsFullscreenKey(const SDL_Keysym& key);
