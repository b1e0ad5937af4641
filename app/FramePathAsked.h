// VELMORTA_PRESENT=renderer draws the game's frames through SDL's renderer instead of the
// window's framebuffer, for the tests that compare the two ways pixel for pixel.
#pragma once

#include "platform/sdl/SdlBackend.h"

FramePath FramePathAsked();
