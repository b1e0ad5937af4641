// The real backend: windows, input, presentation and timing on SDL2, text on SDL2_ttf with a
// font found through fontconfig, sound on SDL2_mixer. No SDL type appears in this header.
#pragma once

#include <memory>

#include "platform/Backend.h"

// Starts SDL's video (and, when it can, audio and joystick) subsystems. Exits the program with a
// message on standard error when there is no display.
std::unique_ptr<Backend> CreateSdlBackend();
