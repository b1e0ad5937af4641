/*
 * Checks the two steps that turn a frame of palette indices into 32-bit pixels. FramePalette packs
 * 256 colours into a table of words by a pixel layout, and ExpandFrame looks each source byte up
 * in that table. Use must come before Table is read, and its result tells whether the table was
 * rebuilt. The generators have fixed seeds, so a failing run repeats with the same data.
 */
#include "platform/present/FrameExpand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {
std::vector<PaletteEntry> RandomColours(std::mt19937& rng) {
  // A full 256 entries, so any source byte is a valid index.
  std::vector<PaletteEntry> colours(256);
  for (PaletteEntry& c : colours) {
    c = PaletteEntry{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                     static_cast<std::uint8_t>(rng()), 0};
  }
  return colours;
}
}  // namespace

TEST(FramePalette, PacksChannelsAtTheLayoutsShifts) {
  PaletteEntry colours[256] = {};
  colours[7] = PaletteEntry{0x12, 0x34, 0x56, 0};
  colours[255] = PaletteEntry{255, 255, 255, 0};

  FramePalette xrgb(PixelLayout{16, 8, 0, 0});
  xrgb.Use(colours);
  EXPECT_EQ(xrgb.Table()[7], 0x00123456u);
  EXPECT_EQ(xrgb.Table()[0], 0u);

  // Red now sits lowest: 0x12, 0x34 << 8 and 0x56 << 16 give 0x563412, and the layout's fourth
  // value is set in every entry, black included.
  FramePalette abgr(PixelLayout{0, 8, 16, 0xFF000000u});
  abgr.Use(colours);
  EXPECT_EQ(abgr.Table()[7], 0xFF563412u);
  EXPECT_EQ(abgr.Table()[0], 0xFF000000u);
  EXPECT_EQ(abgr.Table()[255], 0xFFFFFFFFu);
}

TEST(FramePalette, RebuildsOnlyWhenTheColoursChange) {
  std::mt19937 rng(1);
  std::vector<PaletteEntry> colours = RandomColours(rng);
  FramePalette palette(PixelLayout{});
  EXPECT_TRUE(palette.Use(colours.data()));
  EXPECT_FALSE(palette.Use(colours.data()));

  // Flipping a bit guarantees a difference, which a fresh random value would not.
  colours[200].green ^= 0x80;
  EXPECT_TRUE(palette.Use(colours.data()));
  EXPECT_EQ((palette.Table()[200] >> 8) & 255u, colours[200].green);
  EXPECT_FALSE(palette.Use(colours.data()));
}

// Every shape the rows can take: shorter than one word, words plus a tail, exact words, strides
// beyond the width on either side. The padding of the destination rows must stay untouched.
TEST(ExpandFrame, MatchesAPlainLookupForEveryShape) {
  struct Shape {
    int width, height, src_stride, dst_stride;
  };
  const Shape shapes[] = {{1, 1, 1, 1},       {7, 3, 7, 7},    {8, 2, 8, 8},
                          {13, 5, 16, 13},    {17, 4, 20, 24}, {360, 360, 360, 360},
                          {361, 3, 364, 400}, {5, 6, 64, 5}};
  std::mt19937 rng(7);
  for (const Shape& s : shapes) {
    SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << " strides " << s.src_stride
                                    << "/" << s.dst_stride);
    const std::vector<PaletteEntry> colours = RandomColours(rng);
    FramePalette palette(PixelLayout{16, 8, 0, 0xFF000000u});
    palette.Use(colours.data());

    std::vector<std::uint8_t> src(static_cast<std::size_t>(s.src_stride * s.height));
    for (std::uint8_t& p : src) p = static_cast<std::uint8_t>(rng());
    // Expected pixels have 0xFF as their top byte and this has 0xDE, so a pixel left unwritten
    // inside the width always counts as a mismatch.
    constexpr std::uint32_t kPadding = 0xDEADBEEFu;
    std::vector<std::uint32_t> dst(static_cast<std::size_t>(s.dst_stride * s.height), kPadding);

    ExpandFrame(src.data(), s.src_stride, s.width, s.height, palette.Table(), dst.data(),
                s.dst_stride);

    int mismatches = 0;
    for (int y = 0; y < s.height; ++y) {
      // Runs to the stride, not the width: at 17 wide with stride 24, columns 17 to 23 must still
      // hold the padding.
      for (int x = 0; x < s.dst_stride; ++x) {
        const std::uint32_t got = dst[static_cast<std::size_t>(y * s.dst_stride + x)];
        std::uint32_t want = kPadding;
        if (x < s.width) {
          const PaletteEntry& c = colours[src[static_cast<std::size_t>(y * s.src_stride + x)]];
          want =
              0xFF000000u | (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
        }
        if (got != want) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}
