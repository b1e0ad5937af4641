// The program start.
#include "app/Program.h"
#include "platform/sdl/SdlBackend.h"

int main() {
  const std::unique_ptr<Backend> backend = CreateSdlBackend();
  return RunVelmorta(*backend);
}
