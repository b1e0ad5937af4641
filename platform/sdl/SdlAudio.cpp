#include "platform/sdl/SdlAudio.h"

#include <cstdio>

namespace {
constexpr int kFrequency = 44100;
constexpr int kBufferSamples = 512;  // about 12 ms: a wave starts within a frame
constexpr int kInitialChannels = 16;
}  // namespace

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
}

bool SdlAudio::Open() {
  if (open_) return true;
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferSamples) != 0) {
    if (!reported_) std::fputs("velmorta: no audio device; the game runs silently\n", stderr);
    reported_ = true;
    return false;
  }
  Mix_AllocateChannels(kInitialChannels);
  open_ = true;
  return true;
}

int SdlAudio::Load(const std::uint8_t* riff, std::size_t size) {
  if (!open_ || !riff || size == 0 || size > 0x7FFFFFFF) return -1;
  ChunkHandle chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(riff, static_cast<int>(size)), 1));
  if (!chunk) return -1;
  chunks_.push_back(std::move(chunk));
  return static_cast<int>(chunks_.size()) - 1;
}

void SdlAudio::Play(int handle) {
  if (!open_ || handle < 0 || handle >= static_cast<int>(chunks_.size())) return;
  Mix_Chunk* chunk = chunks_[static_cast<std::size_t>(handle)].get();
  if (Mix_PlayChannel(-1, chunk, 0) >= 0) return;
  // Every channel still sounds: add as many again and start on the first new one.
  const int channels = Mix_AllocateChannels(-1);
  if (Mix_AllocateChannels(channels * 2) > channels) Mix_PlayChannel(channels, chunk, 0);
}
