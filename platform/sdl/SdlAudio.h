// Sound through SDL_mixer: complete RIFF WAVE files loaded from memory, each play a fresh copy on
// a channel of its own, so that copies overlap instead of cutting each other off, and a soft
// limiter after the mix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/media/SoftLimiter.h"
#include "platform/sdl/SdlHandles.h"

class SdlAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device with a short buffer; false (told once on standard error) when there is
  // none.
  bool Open();
  // A handle for Play, or -1 when the device is not open or the file's chunks do not fit in it.
  // The wave is converted for the device when first played: converting the game's waves takes
  // longer than the rest of the start, and none is heard before the window is shown.
  int Load(const std::uint8_t* riff, std::size_t size);
  // The wave converted for the open device, or none when it cannot be read: what Load keeps.
  ChunkHandle Decode(const std::uint8_t* riff, std::size_t size) const;
  void Play(int handle);

 private:
  static void LimitMix(void* self, Uint8* stream, int bytes);

  bool open_ = false;
  std::optional<SoftLimiter> limiter_;  // on the mix; used by the audio thread only
  std::size_t channels_ = 2;
  bool reported_ = false;
  struct Wave {
    std::vector<std::uint8_t> riff;
    ChunkHandle chunk;  // once converted; none when that failed
    bool converted = false;
  };
  std::vector<Wave> waves_;
};
