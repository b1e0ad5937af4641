// The game as the end-to-end tests drive it: the real program with the test driver steering.
#include "app/Program.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/autopilot/AutopilotBackend.h"

int main(int argc, char** argv) {
  return VelmortaMain(argc, argv, [](const std::string& window_class) {
    return std::make_unique<AutopilotBackend>(CreateSdlBackend(window_class));
  });
}
