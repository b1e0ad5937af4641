/*
 * Carries a form's border settings over to the X11 window manager. FrameHintsOf reduces the form
 * to flags, MotifHints packs them into the property's five fields, and ApplyFrameHints writes
 * these to the window, doing nothing under other window systems.
 */
#include "platform/sdl/SdlWindowFrame.h"

#include <SDL_syswm.h>

namespace {
// The Motif window manager hints' bits.
constexpr long kHintFunctions = 1L << 0;
constexpr long kHintDecorations = 1L << 1;
constexpr long kFunctionResize = 1L << 1;
constexpr long kFunctionMove = 1L << 2;
constexpr long kFunctionMinimize = 1L << 3;
constexpr long kFunctionMaximize = 1L << 4;
constexpr long kFunctionClose = 1L << 5;
constexpr long kDecorBorder = 1L << 1;
constexpr long kDecorResizeHandle = 1L << 2;
constexpr long kDecorTitle = 1L << 3;
constexpr long kDecorMenu = 1L << 4;
constexpr long kDecorMinimize = 1L << 5;
constexpr long kDecorMaximize = 1L << 6;
}  // namespace

FrameHints FrameHintsOf(const TForm& form) {
  const bool sizeable = form.BorderStyle == TBorderStyle::bsSizeable;
  const bool close = form.BorderIcons.SystemMenu;
  // Both buttons need the system menu and a sizeable border, whatever their own icons say.
  return FrameHints{sizeable, close, close && sizeable && form.BorderIcons.Minimize,
                    close && sizeable && form.BorderIcons.Maximize};
}

std::array<long, 5> MotifHints(const FrameHints& hints, bool maximized) {
  long functions = kFunctionMove;
  long decorations = kDecorBorder | kDecorTitle;
  if (hints.sizeable) {
    functions |= kFunctionResize;
    decorations |= kDecorResizeHandle;
  }
  if (hints.close) {
    functions |= kFunctionClose;
    decorations |= kDecorMenu;
  }
  if (hints.minimize) {
    functions |= kFunctionMinimize;
    decorations |= kDecorMinimize;
  }
  if (hints.maximize) decorations |= kDecorMaximize;
  // A maximized window keeps the function even without the button: with no other hint set,
  // functions is 4 | 16 = 20 and decorations 2 | 8 = 10.
  if (hints.maximize || maximized) functions |= kFunctionMaximize;
  return {kHintFunctions | kHintDecorations, functions, decorations, 0, 0};
}

void ApplyFrameHints(SDL_Window* window, const FrameHints& hints, bool maximized) {
  SDL_SysWMinfo info;
  // SDL requires the version to be filled in before the call.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Atom property = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  const std::array<long, 5> fields = MotifHints(hints, maximized);
  // Format 32 means an array of C longs to Xlib, even where a long has 64 bits.
  XChangeProperty(display, info.info.x11.window, property, property, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(fields.data()),
                  static_cast<int>(fields.size()));
  // Xlib buffers requests; this sends the change now.
  XFlush(display);
}
