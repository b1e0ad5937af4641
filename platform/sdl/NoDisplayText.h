// What the program says when no display could be opened: the displays the environment named
// (or that it named none) and the video drivers that were tried.
#pragma once

#include <string>

// display, wayland_display: the variables DISPLAY and WAYLAND_DISPLAY, nullptr or empty when
// unset; tried: the drivers tried, comma-separated, empty for none. One line, without its end.
std::string NoDisplayText(const char* display, const char* wayland_display,
                          const std::string& tried);
