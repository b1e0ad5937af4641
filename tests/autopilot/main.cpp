// The game as the end-to-end tests drive it: the real program with the test driver steering.
// VELMORTA_AUTOPILOT_SPEED=N runs its clock N times as fast (FastClock.h), for tests where the
// race's pace is not what is tested; SIGUSR1 makes it eight times as fast from then on, SIGUSR2
// brings it back to the real pace, for tests that measure one part of a game at the real pace and
// hurry through the rest.
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <memory>

#include "app/FramePathAsked.h"
#include "app/Program.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/autopilot/AutopilotInput.h"
#include "tests/autopilot/FastClock.h"

namespace {
std::atomic<FastClock*> the_clock{nullptr};

void ChangePace(int signal) {
  if (FastClock* clock = the_clock.load()) clock->SetFactor(signal == SIGUSR1 ? 8 : 1);
}
}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<AutopilotInput> input;
  std::unique_ptr<FastClock> clock;
  const char* speed = std::getenv("VELMORTA_AUTOPILOT_SPEED");
  const int factor = speed ? std::max(1, std::atoi(speed)) : 1;
  const int status = VelmortaMain(argc, argv, [&](const std::string& window_class) {
    std::unique_ptr<Backend> backend = CreateSdlBackend(window_class, FramePathAsked());
    input = std::make_unique<AutopilotInput>(*backend);
    InstallInput(input.get());
    clock = std::make_unique<FastClock>(*backend, static_cast<std::uint32_t>(factor));
    InstallClock(clock.get());
    the_clock.store(clock.get());
    std::signal(SIGUSR1, ChangePace);
    std::signal(SIGUSR2, ChangePace);
    return backend;
  });
  std::signal(SIGUSR1, SIG_IGN);
  std::signal(SIGUSR2, SIG_IGN);
  the_clock.store(nullptr);
  InstallClock(nullptr);
  InstallInput(nullptr);
  return status;
}
