// The game as the end-to-end tests drive it: the real program with the test driver steering.
#include "app/Program.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/autopilot/AutopilotBackend.h"

int main() {
  AutopilotBackend backend(CreateSdlBackend());
  return RunVelmorta(backend);
}
