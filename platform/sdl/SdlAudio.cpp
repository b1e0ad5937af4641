#include "platform/sdl/SdlAudio.h"

#include <cstdio>

#include "platform/media/RiffWave.h"
#include "platform/services/ProgramName.h"

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferSamples = 512;  // about 12 ms: a wave starts within a frame
constexpr int kInitialChannels = 16;
}  // namespace

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  waves_.clear();
  Mix_CloseAudio();
}

// Limits the mix in place; runs on the audio thread, the only user of the limiter.
void SdlAudio::LimitMix(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  if (!audio->limiter_ || bytes <= 0) return;
  const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * audio->channels_);
  audio->limiter_->Process(reinterpret_cast<float*>(stream), frames,
                           static_cast<int>(audio->channels_));
}

bool SdlAudio::Open() {
  if (open_) return true;
  // Mixed in floating point, which SDL sums without clipping, so that the limiter after the mix
  // sees how far layered copies go and can bring them back softly. SDL converts for the device.
  if (Mix_OpenAudio(kFrequency, AUDIO_F32SYS, kChannels, kBufferSamples) != 0) {
    if (!reported_)
      std::fprintf(stderr, "%s: no audio device; the game runs silently\n", ProgramName());
    reported_ = true;
    return false;
  }
  Mix_AllocateChannels(kInitialChannels);
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_F32SYS &&
      channels > 0) {
    channels_ = static_cast<std::size_t>(channels);
    limiter_.emplace(frequency);
    Mix_SetPostMix(&SdlAudio::LimitMix, this);
  }
  open_ = true;
  return true;
}

ChunkHandle SdlAudio::Decode(const std::uint8_t* riff, std::size_t size) const {
  if (!open_ || size > 0x7FFFFFFF || !RiffChunksFit(riff, size)) return nullptr;
  return ChunkHandle(Mix_LoadWAV_RW(SDL_RWFromConstMem(riff, static_cast<int>(size)), 1));
}

int SdlAudio::Load(const std::uint8_t* riff, std::size_t size) {
  if (!open_ || size > 0x7FFFFFFF || !RiffChunksFit(riff, size)) return -1;
  waves_.push_back(Wave{std::vector<std::uint8_t>(riff, riff + size), nullptr});
  return static_cast<int>(waves_.size()) - 1;
}

void SdlAudio::Play(int handle) {
  if (!open_ || handle < 0 || handle >= static_cast<int>(waves_.size())) return;
  Wave& wave = waves_[static_cast<std::size_t>(handle)];
  if (!wave.converted) {
    wave.converted = true;
    wave.chunk = Decode(wave.riff.data(), wave.riff.size());
  }
  Mix_Chunk* chunk = wave.chunk.get();
  if (!chunk) return;
  if (Mix_PlayChannel(-1, chunk, 0) >= 0) return;
  // Every channel still sounds: add as many again and start on the first new one.
  const int channels = Mix_AllocateChannels(-1);
  if (Mix_AllocateChannels(channels * 2) > channels) Mix_PlayChannel(channels, chunk, 0);
}
