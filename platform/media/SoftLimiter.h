// A soft limiter for the mixed sound: the game layers a new copy of a sound on every frame (the
// start call, a wall scrape, a boost run), and the sum of those copies reaches far beyond full
// scale. The limiter follows the loudest channel's level (at once when it rises, slowly when it
// falls) and rides the gain down so that the level maps onto a soft knee above `kKnee` that
// approaches, and never reaches, `kCeiling`. Below the knee the sound passes unchanged. Nothing
// is clipped, so no sample sits at full scale; nothing is allocated while processing.
#pragma once

#include <cstddef>

class SoftLimiter {
 public:
  static constexpr float kKnee = 0.7f;      // about -3 dBFS
  static constexpr float kCeiling = 0.97f;  // about -0.26 dBFS

  explicit SoftLimiter(int sample_rate);

  // Limits interleaved float samples in place (full scale 1.0).
  void Process(float* samples, std::size_t frames, int channels);

 private:
  float release_;  // the level's decay per sample frame
  float level_ = 0.0f;
};
