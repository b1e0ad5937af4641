/*
 * Picks the frame path from an environment variable; unset or anything but exactly "renderer"
 * means the framebuffer.
 */
#include "app/FramePathAsked.h"

#include <cstdlib>
#include <cstring>

FramePath FramePathAsked() {
  const char* const asked = std::getenv("VELMORTA_PRESENT");
  return asked && std::strcmp(asked, "renderer") == 0 ? FramePath::Renderer
                                                      : FramePath::Framebuffer;
}
