// The program start.
#include "app/Program.h"
#include "platform/sdl/SdlBackend.h"

int main(int argc, char** argv) {
  return VelmortaMain(argc, argv, CreateSdlBackend);
}
