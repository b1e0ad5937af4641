// The sound device: waves loaded once and played as often as asked.
#pragma once

#include <cstddef>
#include <cstdint>

class SoundService {
 public:
  virtual ~SoundService() = default;
  // Opens the sound device; false when there is none (the game then runs silently).
  virtual bool OpenAudio() = 0;
  // Loads a complete RIFF WAVE file; returns a handle for PlayWave, or -1.
  virtual int LoadWave(const std::uint8_t* riff, std::size_t size) = 0;
  // Starts a fresh copy of the wave at once, never cutting off copies still sounding.
  virtual void PlayWave(int handle) = 0;
};

SoundService& TheSound();
