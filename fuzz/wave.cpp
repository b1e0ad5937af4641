// Any bytes as one of the embedded waves, decoded the way the game loads them (SdlAudio, on
// SDL's dummy audio device): nothing may read outside the bytes, crash or reserve memory the
// bytes do not justify, and a wave that decodes holds whole sample frames of the device.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/sdl/SdlAudio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SdlAudio* audio = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto* device = new SdlAudio;  // kept for the whole run
    Require(device->Open());
    return device;
  }();
  const ChunkHandle chunk = audio->Decode(data, size);
  // Two channels of 32-bit samples: 8 bytes a frame.
  if (chunk) Require(chunk->alen % 8 == 0);
  return 0;
}
