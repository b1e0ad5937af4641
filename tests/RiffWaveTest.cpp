// The outline check a wave passes before the sound library sees it.
#include "platform/media/RiffWave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Resources.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST(RiffWave, EveryEmbeddedWavePasses) {
  for (const char* name : {"Car.wav", "Go.wav", "Kabe.wav", "Ready.wav", "Uiin.wav", "Yeah.wav"}) {
    const EmbeddedFile* wave = FindResource(name);
    ASSERT_NE(wave, nullptr) << name;
    EXPECT_TRUE(RiffChunksFit(wave->data, wave->size)) << name;
  }
}

TEST(RiffWave, AChunkClaimingMoreThanFollowsIsRefused) {
  const std::string header = std::string("RIFF\x24\0\0\0WAVE", 12);
  const struct {
    std::string bytes;
    bool fits;
  } cases[] = {
      {header, true},
      {header + std::string("data\x03\0\0\0abc", 11), true},  // its filler byte missing at the end
      {header + std::string("data\x03\0\0\0abcXfmt \0\0\0\0", 20), true},
      {header + std::string("data\x04\0\0\0abc", 11), false},       // one byte short
      {header + std::string("data\x62\xb6\xff\xf8jk", 10), false},  // four gigabytes
      {header + std::string("dat", 3), true},  // a stub too short to be a chunk reads as the end
      {std::string("RIFX\x24\0\0\0WAVE", 12), false},
      {std::string("RIFF\x24\0\0\0AVI ", 12), false},
      {"RIFF", false},
  };
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> bytes = Bytes(c.bytes);
    EXPECT_EQ(RiffChunksFit(bytes.data(), bytes.size()), c.fits) << c.bytes.size() << " bytes";
  }
  EXPECT_FALSE(RiffChunksFit(nullptr, 0));
}

}  // namespace
