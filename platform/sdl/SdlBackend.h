// The real backend: windows, input, presentation and timing on SDL2, text on SDL2_ttf with a
// font found through fontconfig, sound on SDL2_mixer. No SDL type appears in this header.
#pragma once

#include <memory>
#include <string>

#include "platform/services/Backend.h"

// How frames reach a window: written into its framebuffer, or drawn through SDL's renderer (the
// way the tests compare the two).
enum class FramePath { Framebuffer, Renderer };

// Starts SDL's video (and, when it can, audio and joystick) subsystems. Exits the program with a
// message on standard error when there is no display. The windows carry window_class as their
// class (X11's WM_CLASS, Wayland's app id), which desktop entries match; none leaves SDL's.
std::unique_ptr<Backend> CreateSdlBackend(const std::string& window_class = "",
                                          FramePath frame_path = FramePath::Framebuffer);
