// The program start.
#include "app/FramePathAsked.h"
#include "app/Program.h"
#include "platform/sdl/SdlBackend.h"

// Hands over a display opener, so the SDL backend is created only when VelmortaMain calls it.
int main(int argc, char** argv) {
  return VelmortaMain(argc, argv, [](const std::string& window_class) {
    return CreateSdlBackend(window_class, FramePathAsked());
  });
}
