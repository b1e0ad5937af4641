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
  for (std::size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * width;
    float peak = 0.0f;
    for (std::size_t c = 0; c < width; ++c) peak = std::max(peak, std::fabs(frame[c]));
    // Up at once, so no peak passes above the curve; down slowly, so the gain does not flutter.
    level_ = peak > level_ ? peak : peak + (level_ - peak) * release_;
    // In silence the decay would sink into denormal floats, which are slow to compute with; a
    // level this far below the knee changes nothing, so it is dropped.
    if (level_ < kSilence) level_ = 0.0f;
    if (level_ <= kKnee) continue;
    const float gain = Limited(level_) / level_;
    for (std::size_t c = 0; c < width; ++c) frame[c] *= gain;
  }
}
