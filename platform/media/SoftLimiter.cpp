#include "platform/media/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kReleaseSeconds = 0.15f;
constexpr float kSilence = 1e-30f;

// The output level for an input level: unchanged up to the knee, then bent smoothly towards
// the ceiling.
float Limited(float level) {
  if (level <= SoftLimiter::kKnee) return level;
  constexpr float room = SoftLimiter::kCeiling - SoftLimiter::kKnee;
  return SoftLimiter::kKnee + room * std::tanh((level - SoftLimiter::kKnee) / room);
}
}  // namespace

SoftLimiter::SoftLimiter(int sample_rate)
    : release_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sample_rate))))) {
}

void SoftLimiter::Process(float* samples, std::size_t frames, int channels) {
  if (!samples || channels <= 0) return;
  const auto width = static_cast<std::size_t>(channels);
  // Below the knee the level's value changes nothing: it passes the knee again only by rising
  // at once to a peak above it, whatever it was. So a block that stays below the knee, met with
  // the level below it, passes as it is in one quick look, and the level may stay as it was.
  if (level_ <= kKnee) {
    float loudest = 0.0f;
    for (std::size_t i = 0; i < frames * width; ++i)
      loudest = std::max(loudest, std::fabs(samples[i]));
    if (loudest <= kKnee) return;
  }
  float level = level_;  // in a register: the samples might alias the member
  for (std::size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * width;
    float peak = 0.0f;
    for (std::size_t c = 0; c < width; ++c) peak = std::max(peak, std::fabs(frame[c]));
    // Up at once, so no peak passes above the curve; down slowly, so the gain does not flutter.
    level = peak > level ? peak : peak + (level - peak) * release_;
    // In silence the decay would sink into denormal floats, which are slow to compute with; a
    // level this far below the knee changes nothing, so it is dropped.
    if (level < kSilence) level = 0.0f;
    if (level <= kKnee) continue;
    const float gain = Limited(level) / level;
    for (std::size_t c = 0; c < width; ++c) frame[c] *= gain;
  }
  level_ = level;
}
