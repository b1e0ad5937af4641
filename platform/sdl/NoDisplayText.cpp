/*
 * Builds the one-line message for a display that could not be opened, treating an empty variable
 * like an unset one.
 */
#include "platform/sdl/NoDisplayText.h"

#include "platform/services/ProgramName.h"
#include "platform/text/PrintableText.h"

namespace {

bool IsSet(const char* value) {
  // The pointer is tested first, as getenv gives null for an unset variable.
  return value && *value;
}

std::string Named(const char* variable, const char* value) {
  return std::string(variable) + "=" + PrintableText(value);
}

}  // namespace

std::string NoDisplayText(const char* display, const char* wayland_display,
                          const std::string& tried) {
  std::string why;
  if (IsSet(display) && IsSet(wayland_display)) {
    why = "the connection to " + Named("DISPLAY", display) + " and to " +
          Named("WAYLAND_DISPLAY", wayland_display) + " failed";
  } else if (IsSet(display)) {
    why = "the connection to " + Named("DISPLAY", display) + " failed";
  } else if (IsSet(wayland_display)) {
    why = "the connection to " + Named("WAYLAND_DISPLAY", wayland_display) + " failed";
  } else {
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  // With neither variable set and no driver tried, the line ends in "neither DISPLAY nor
  // WAYLAND_DISPLAY is set (tried no video driver)".
  return std::string(ProgramName()) + ": no display to open: " + why + " (tried " +
         (tried.empty() ? std::string("no video driver") : tried) + ")";
}
