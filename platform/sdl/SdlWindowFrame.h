// The frame a window manager gives a window: which buttons it shows and what the user may do
// with the window, as the form's BorderStyle and BorderIcons ask. SDL has no say in this beyond
// resizability, so on X11 the layer sets the Motif window manager hints, which window managers
// read for exactly this (functions: what the user may do; decorations: what the frame shows).
#pragma once

#include <SDL.h>

#include <array>

#include "platform/forms/Forms.h"

struct FrameHints {
  bool sizeable = true;
  bool close = true;  // the system menu, with the close button
  bool minimize = true;
  bool maximize = true;
  friend bool operator==(const FrameHints&, const FrameHints&) = default;
};

// A sizeable border keeps the minimize and maximize boxes the border icons ask for; a dialog
// border has neither; without the system menu there is no box at all.
FrameHints FrameHintsOf(const TForm& form);
// The frame of message boxes: a close button only.
constexpr FrameHints kMessageBoxFrame{false, true, false, false};

// The hints' five fields as the property holds them: flags, functions, decorations, input mode,
// status. While `maximized` (a saved state restored) the window manager must keep allowing the
// maximized state, or it would take it back; no maximize box is shown for it.
std::array<long, 5> MotifHints(const FrameHints& hints, bool maximized);

// Sets the hints on the window; nothing on a video driver other than X11.
void ApplyFrameHints(SDL_Window* window, const FrameHints& hints, bool maximized);
