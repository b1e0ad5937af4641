// The limiter after the mix: quiet sound passes unchanged, layered copies far beyond full scale
// come out below the ceiling with the shape of the wave kept (no flat tops), and the gain comes
// back once the loud part is over.
#include "platform/media/SoftLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int kRate = 44100;

// Stereo frames of a sine at the amplitude.
std::vector<float> Sine(float amplitude, int frames, float hz = 440.0f) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) {
    const float v = amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / kRate);
    samples.push_back(v);
    samples.push_back(-v);
  }
  return samples;
}

float Peak(const std::vector<float>& samples, std::size_t from = 0) {
  float peak = 0.0f;
  for (std::size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}
}  // namespace

TEST(SoftLimiter, QuietSoundPassesUnchanged) {
  const std::vector<float> original = Sine(0.65f, kRate / 10);
  std::vector<float> samples = original;
  SoftLimiter(kRate).Process(samples.data(), samples.size() / 2, 2);
  EXPECT_EQ(samples, original);
}

TEST(SoftLimiter, LayeredCopiesStayBelowTheCeilingWithoutFlatTops) {
  for (float amplitude : {0.8f, 2.0f, 30.0f}) {
    const std::vector<float> original = Sine(amplitude, kRate / 2);
    std::vector<float> samples = original;
    SoftLimiter(kRate).Process(samples.data(), samples.size() / 2, 2);
    EXPECT_LE(Peak(samples), SoftLimiter::kCeiling * 1.0001f) << amplitude;  // up to rounding
    EXPECT_GT(Peak(samples), SoftLimiter::kKnee) << amplitude;
    // Once the level is known the gain holds nearly steady over each cycle, so the wave keeps
    // its shape; clipping would turn the gain down only at the tops.
    float low = 1.0f;
    float high = 0.0f;
    for (std::size_t i = samples.size() / 2; i < samples.size(); ++i) {
      if (std::fabs(original[i]) < 0.1f * amplitude) continue;
      const float gain = samples[i] / original[i];
      low = std::min(low, gain);
      high = std::max(high, gain);
    }
    EXPECT_LT(high / low, 1.02f) << amplitude;
  }
}

TEST(SoftLimiter, TheGainComesBackAfterTheLoudPart) {
  SoftLimiter limiter(kRate);
  std::vector<float> loud = Sine(20.0f, kRate / 4);
  limiter.Process(loud.data(), loud.size() / 2, 2);
  // Right after the loud part quiet sound is still turned down; a second later it is not.
  std::vector<float> soon = Sine(0.4f, kRate / 100);
  limiter.Process(soon.data(), soon.size() / 2, 2);
  EXPECT_LT(Peak(soon), 0.2f);
  std::vector<float> later = Sine(0.4f, kRate);
  limiter.Process(later.data(), later.size() / 2, 2);
  EXPECT_NEAR(Peak(later, later.size() - kRate / 5), 0.4f, 0.005f);
}

// The sound device asks for blocks of any length: the result must not depend on where the
// blocks end, through loud parts, their release and quiet parts in between.
TEST(SoftLimiter, TheResultDoesNotDependOnTheBlocks) {
  std::vector<float> original;
  for (const float amplitude : {0.3f, 3.0f, 0.5f, 0.0f, 0.69f, 1.5f, 0.2f}) {
    const std::vector<float> part = Sine(amplitude, kRate / 8, 300.0f + 100.0f * amplitude);
    original.insert(original.end(), part.begin(), part.end());
  }
  std::vector<float> whole = original;
  SoftLimiter(kRate).Process(whole.data(), whole.size() / 2, 2);
  for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{512}}) {
    std::vector<float> cut = original;
    SoftLimiter limiter(kRate);
    for (std::size_t at = 0; at < cut.size() / 2; at += block) {
      limiter.Process(cut.data() + 2 * at, std::min(block, cut.size() / 2 - at), 2);
    }
    EXPECT_EQ(cut, whole) << "blocks of " << block;
  }
}

TEST(SoftLimiter, NoSamplesOrNoChannelsIsNothingToDo) {
  SoftLimiter limiter(kRate);
  limiter.Process(nullptr, 10, 2);
  std::vector<float> samples = {3.0f, -3.0f};
  limiter.Process(samples.data(), 1, 0);
  EXPECT_EQ(samples, (std::vector<float>{3.0f, -3.0f}));
}
