/*
 * Checks the embedded wave files and the way they travel from the resources through the form's
 * wave list to the sound device. ParseWave examines the files themselves, without a device. The
 * other tests build a form or single components on the fake backend, which records the loaded
 * waves and the plays. Whether sound is available has to be set on the fake before the form is
 * built, because the form opens the device as it loads.
 */
#include "platform/media/DXSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/Resources.h"
#include "app/Unit1.h"
#include "platform/fake/FakeBackend.h"
#include "platform/files/LittleEndian.h"
#include "platform/media/SoftLimiter.h"

namespace {

// What ParseWave reads from the header, together with the two results it measures over the
// samples.
struct WaveFormat {
  int channels, rate, bits;
  std::uint32_t data_length;
  int peak;  // the largest distance of a sample from silence, in sample units
  bool touches_full_scale;
};

// Reads a complete RIFF WAVE file laid out as the wave list expects: "RIFF", "WAVE", a 16-byte
// PCM format chunk, then the data chunk (with its pad byte when odd) and nothing after it.
std::optional<WaveFormat> ParseWave(const std::uint8_t* file, std::size_t size) {
  // The 44 bytes are 12 for the RIFF header, 24 for the format chunk and 8 for the data header.
  // Testing the size first keeps the fixed offsets inside the file. The RIFF length leaves out its
  // own first 8 bytes, and format tag 1 is PCM.
  if (size < 44 || std::memcmp(file, "RIFF", 4) != 0 || std::memcmp(file + 8, "WAVE", 4) != 0 ||
      LoadLE32(file + 4) != size - 8 || std::memcmp(file + 12, "fmt ", 4) != 0 ||
      LoadLE32(file + 16) != 16 || LoadLE16(file + 20) != 1 ||
      std::memcmp(file + 36, "data", 4) != 0) {
    return std::nullopt;
  }
  WaveFormat f{};
  f.channels = static_cast<int>(LoadLE16(file + 22));
  f.rate = static_cast<int>(LoadLE32(file + 24));
  f.bits = static_cast<int>(LoadLE16(file + 34));
  // Bytes for one sample of all channels together. Stereo at 16 bits gives 4, so at 22050 Hz the
  // header must state 88200 bytes per second.
  const int block = f.channels * f.bits / 8;
  if (LoadLE32(file + 28) != static_cast<std::uint32_t>(f.rate * block) ||
      LoadLE16(file + 32) != static_cast<std::uint32_t>(block)) {
    return std::nullopt;
  }
  f.data_length = LoadLE32(file + 40);
  // An odd data length is followed by one pad byte that the length does not count: 33075 bytes of
  // data need a file of 44 + 33075 + 1 = 33120.
  if (44 + std::size_t{f.data_length} + (f.data_length & 1) != size) return std::nullopt;
  const std::uint8_t* data = file + 44;
  const int sample_bytes = f.bits / 8;
  // 8-bit samples are unsigned with silence at 128, 16-bit samples are signed around 0. Channels
  // are not told apart, so the peak is the largest over all of them.
  for (std::uint32_t at = 0; at + sample_bytes <= f.data_length; at += sample_bytes) {
    const int sample =
        sample_bytes == 1 ? data[at] - 128 : static_cast<std::int16_t>(LoadLE16(data + at));
    const int full = sample_bytes == 1 ? 127 : 32767;
    f.peak = std::max(f.peak, std::abs(sample));
    // The negative side reaches one step further than the positive: 127 and -128, or 32767 and
    // -32768.
    if (sample >= full || sample <= -full - 1) f.touches_full_scale = true;
  }
  return f;
}

TEST(Waves, EachIsACompleteRiffWaveOfItsFormatAndLengthNeitherSilentNorClipped) {
  struct Expected {
    const char* name;
    int channels, rate, bits;
    std::uint32_t data_length;
  };
  // The lengths fix the playing times: Ready lasts 105840 / 88200 = 1.2 seconds, Car 33075 / 22050
  // = 1.5 seconds.
  const Expected expected[] = {
      {"Kabe", 1, 22050, 8, 18846}, {"Car", 1, 22050, 8, 33075}, {"Ready", 2, 22050, 16, 105840},
      {"Go", 2, 22050, 16, 141120}, {"Uiin", 1, 11025, 8, 740},  {"Yeah", 1, 11025, 8, 18246},
  };
  ASSERT_EQ(std::size(expected), WaveNames.size());
  for (std::size_t i = 0; i < WaveNames.size(); ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(e.name);
    EXPECT_STREQ(WaveNames[i], e.name) << "the game plays the waves by this index";
    const EmbeddedFile* file = FindResource(std::string(e.name) + ".wav");
    ASSERT_NE(file, nullptr);
    const std::optional<WaveFormat> f = ParseWave(file->data, file->size);
    ASSERT_TRUE(f.has_value()) << "not a plain PCM RIFF WAVE file";
    EXPECT_EQ(f->channels, e.channels);
    EXPECT_EQ(f->rate, e.rate);
    EXPECT_EQ(f->bits, e.bits);
    EXPECT_EQ(f->data_length, e.data_length);
    // Half of full scale is 64 for 8-bit waves and 16384 for 16-bit ones, and the peak must lie
    // above it.
    const int full = e.bits == 8 ? 128 : 32768;
    EXPECT_GT(f->peak, full / 2) << "too quiet";
    EXPECT_FALSE(f->touches_full_scale) << "clipped";
    // Alone, with room for the resampling to the device's rate, a wave stays below the knee of
    // the limiter after the mix and passes it unchanged.
    EXPECT_LT(f->peak, full * SoftLimiter::kKnee * 0.95f) << "loud enough to be limited alone";
  }
}

TEST(WaveList, TheFormHoldsTheSixWavesAndHandsThemToTheOpenedDevice) {
  ScopedFakeBackend fake;
  TForm1 form(nullptr);
  ASSERT_TRUE(form.DXSound1->Initialized()) << "AutoInitialize opens the device as the form loads";
  ASSERT_EQ(form.DXWaveList1->Items.Count(), 6);
  ASSERT_EQ(fake->waves.size(), 6u) << "each wave is loaded once, when the form loads";
  for (int i = 0; i < 6; ++i) {
    TWaveCollectionItem& item = form.DXWaveList1->Items[i];
    EXPECT_EQ(item.Name, WaveNames[static_cast<std::size_t>(i)]);
    const EmbeddedFile* file = FindResource(item.Name + ".wav");
    ASSERT_NE(file, nullptr);
    // The item keeps the whole file, header included, and the device receives the same bytes in
    // the same order of waves.
    EXPECT_EQ(item.Wave, std::vector<std::uint8_t>(file->data, file->data + file->size));
    EXPECT_EQ(fake->waves[static_cast<std::size_t>(i)], item.Wave);
  }
  EXPECT_THROW(form.DXWaveList1->Items[6], std::out_of_range);
  EXPECT_THROW(form.DXWaveList1->Items[-1], std::out_of_range);
}

TEST(WaveList, PlayingAgainLayersAFreshCopyOverTheOneStillSounding) {
  ScopedFakeBackend fake;
  TForm1 form(nullptr);
  form.DXWaveList1->Items[0].Play(false);
  form.DXWaveList1->Items[0].Play(false);
  form.DXWaveList1->Items[3].Play(false);
  ASSERT_EQ(fake->played.size(), 3u);
  // The entries are indices into the loaded waves. Equal ones show that the second play used the
  // wave already loaded.
  EXPECT_EQ(fake->played[0], fake->played[1]);
  EXPECT_EQ(fake->waves[static_cast<std::size_t>(fake->played[0])],
            form.DXWaveList1->Items[0].Wave);
  EXPECT_EQ(fake->waves[static_cast<std::size_t>(fake->played[2])],
            form.DXWaveList1->Items[3].Wave);
}

TEST(WaveList, WithoutASoundDeviceEverythingIsSilent) {
  ScopedFakeBackend fake;
  fake->audio_available = false;
  TForm1 form(nullptr);
  EXPECT_FALSE(form.DXSound1->Initialized());
  form.DXWaveList1->Items[1].Play(false);
  EXPECT_TRUE(fake->waves.empty());
  EXPECT_TRUE(fake->played.empty());
}

TEST(WaveList, ForgetsItsDeviceWhenTheDeviceGoes) {
  ScopedFakeBackend fake;
  TComponent owner(nullptr);
  auto* sound = new TDXSound(&owner);
  auto* list = new TDXWaveList(&owner);
  list->DXSound = sound;
  sound->Initialize();
  // This item is added after the device was opened, so no earlier step has handed its wave over.
  TWaveCollectionItem& item = list->Items.Add();
  item.Wave = {1, 2, 3};
  item.Play(false);
  EXPECT_EQ(fake->played.size(), 1u) << "the first play loads the wave itself";

  // The list and its item outlive the device here. The list's pointer must be cleared, or the next
  // play would go through a deleted object.
  delete sound;
  EXPECT_EQ(list->DXSound, nullptr);
  item.Play(false);
  EXPECT_EQ(fake->played.size(), 1u);
}

}  // namespace
