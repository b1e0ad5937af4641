// The game as the end-to-end tests drive it: the real program with the test driver steering.
#include <memory>

#include "app/Program.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/autopilot/AutopilotInput.h"

int main(int argc, char** argv) {
  std::unique_ptr<AutopilotInput> input;
  const int status = VelmortaMain(argc, argv, [&](const std::string& window_class) {
    std::unique_ptr<Backend> backend = CreateSdlBackend(window_class);
    input = std::make_unique<AutopilotInput>(*backend);
    InstallInput(input.get());
    return backend;
  });
  InstallInput(nullptr);
  return status;
}
