// The game as the end-to-end tests drive it: the real program with the test driver steering.
// VELMORTA_AUTOPILOT_SPEED=N runs its clock N times as fast (FastClock.h), for tests where the
// race's pace is not what is tested.
#include <cstdlib>
#include <memory>

#include "app/FramePathAsked.h"
#include "app/Program.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/autopilot/AutopilotInput.h"
#include "tests/autopilot/FastClock.h"

int main(int argc, char** argv) {
  std::unique_ptr<AutopilotInput> input;
  std::unique_ptr<FastClock> clock;
  const char* speed = std::getenv("VELMORTA_AUTOPILOT_SPEED");
  const int factor = speed ? std::atoi(speed) : 1;
  const int status = VelmortaMain(argc, argv, [&](const std::string& window_class) {
    std::unique_ptr<Backend> backend = CreateSdlBackend(window_class, FramePathAsked());
    input = std::make_unique<AutopilotInput>(*backend);
    InstallInput(input.get());
    if (factor > 1) {
      clock = std::make_unique<FastClock>(*backend, static_cast<std::uint32_t>(factor));
      InstallClock(clock.get());
    }
    return backend;
  });
  InstallClock(nullptr);
  InstallInput(nullptr);
  return status;
}
