#include "platform/present/FrameStretch.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {
const char* NameOf(StretchKernel kernel) {
  switch (kernel) {
    case StretchKernel::Plain:
      return "plain";
    case StretchKernel::Shuffle:
      return "shuffle";
    case StretchKernel::ByteTables:
      return "byte tables";
  }
  return "?";
}
}  // namespace

// The game's 360 columns in 384: one column in fifteen is shown twice, the eighth of each group
// (SDL's stretch of the same sizes doubles exactly these).
TEST(StretchSource, DoublesOneColumnInFifteenFor360To384) {
  std::vector<int> doubled;
  for (int x = 1; x < 384; ++x) {
    if (StretchSource(x, 360, 384) == StretchSource(x - 1, 360, 384)) {
      doubled.push_back(StretchSource(x, 360, 384));
    }
  }
  ASSERT_EQ(doubled.size(), 24u);
  for (std::size_t i = 0; i < doubled.size(); ++i) EXPECT_EQ(doubled[i], 7 + 15 * int(i));
  EXPECT_EQ(StretchSource(383, 360, 384), 359);
}

TEST(StretchSource, RepeatsEveryPixelForWholeScales) {
  for (const int scale : {1, 2, 3, 5}) {
    for (int x = 0; x < 360 * scale; ++x) ASSERT_EQ(StretchSource(x, 360, 360 * scale), x / scale);
  }
}

// Every kind of size pair: the game's, the same size, whole scales, shrinking, sizes of a few
// pixels, and a destination near the blocks' width, each also drawn at a window scale, and at
// scales two and three also with the rectangle beginning at a square's edge on an aligned
// address, where whole squares are repeated from the unscaled picture. The pixels must be those
// of the sampling rule (at a scale, of the unscaled picture's pixel under
// each square), and nothing outside the rectangle may be written.
TEST(FrameStretch, DrawsTheSampledPixelsAndStaysInItsRectangle) {
  struct Sizes {
    int src_w, src_h, dst_w, dst_h;
    int scale = 1;
    int margin = 9;  // untouched pixels on every side; 8 puts the rectangle on an aligned address
  };
  const Sizes cases[] = {{360, 360, 384, 360},
                         {360, 360, 360, 360},
                         {360, 360, 720, 720},
                         {360, 360, 1152, 1080},
                         {360, 360, 200, 100},
                         {1, 1, 5, 3},
                         {5, 4, 1, 1},
                         {7, 3, 9, 7},
                         {15, 2, 16, 2},
                         {3, 3, 2, 8},
                         {360, 360, 384, 360, 2},
                         {360, 360, 384, 360, 3},
                         {7, 3, 9, 7, 2},
                         {5, 4, 1, 1, 4},
                         {360, 360, 200, 100, 8},
                         {360, 360, 384, 360, 2, 8},
                         {360, 360, 384, 360, 3, 8},
                         {360, 360, 360, 360, 2, 8},
                         {45, 5, 53, 5, 2, 10},
                         {45, 5, 53, 5, 3, 9}};
  std::mt19937 rng(16);
  std::vector<std::uint32_t> table(256);
  for (std::uint32_t& t : table) t = static_cast<std::uint32_t>(rng()) | 1u;
  for (const StretchKernel kernel : AvailableStretchKernels()) {
    for (const Sizes& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << NameOf(kernel) << ": " << c.src_w << "x" << c.src_h << " -> " << c.dst_w
                   << "x" << c.dst_h << " at " << c.scale << " from " << c.margin);
      const int drawn_w = c.dst_w * c.scale;
      const int drawn_h = c.dst_h * c.scale;
      const int src_stride = c.src_w + 3;
      std::vector<std::uint8_t> src(static_cast<std::size_t>(src_stride * c.src_h));
      for (std::uint8_t& p : src) p = static_cast<std::uint8_t>(rng());
      const int margin = c.margin;
      constexpr std::uint32_t kUntouched = 0;
      const int stride = drawn_w + 2 * margin;
      std::vector<std::uint32_t> dst(static_cast<std::size_t>(stride * (drawn_h + 2 * margin)),
                                     kUntouched);

      FrameStretch stretch(kernel);
      stretch.Prepare(c.src_w, c.src_h, c.dst_w, c.dst_h, c.scale);
      stretch.Draw(src.data(), src_stride, table.data(), dst.data() + margin * stride + margin,
                   stride);

      int wrong = 0;
      for (int y = 0; y < drawn_h + 2 * margin; ++y) {
        for (int x = 0; x < stride; ++x) {
          const int dx = x - margin;
          const int dy = y - margin;
          std::uint32_t want = kUntouched;
          if (dx >= 0 && dx < drawn_w && dy >= 0 && dy < drawn_h) {
            const int sx = StretchSource(dx / c.scale, c.src_w, c.dst_w);
            const int sy = StretchSource(dy / c.scale, c.src_h, c.dst_h);
            want = table[src[static_cast<std::size_t>(sy * src_stride + sx)]];
          }
          if (dst[static_cast<std::size_t>(y * stride + x)] != want) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

// A second Prepare with other sizes must not draw with the maps of the first.
TEST(FrameStretch, FollowsANewSize) {
  const std::vector<std::uint8_t> src = {1, 2, 3, 4};
  std::vector<std::uint32_t> table(256);
  for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i);
  for (const StretchKernel kernel : AvailableStretchKernels()) {
    SCOPED_TRACE(NameOf(kernel));
    FrameStretch stretch(kernel);
    stretch.Prepare(4, 1, 8, 1);
    std::vector<std::uint32_t> wide(8);
    stretch.Draw(src.data(), 4, table.data(), wide.data(), 8);
    EXPECT_EQ(wide, (std::vector<std::uint32_t>{1, 1, 2, 2, 3, 3, 4, 4}));
    stretch.Prepare(4, 1, 4, 1);
    std::vector<std::uint32_t> same(4);
    stretch.Draw(src.data(), 4, table.data(), same.data(), 4);
    EXPECT_EQ(same, (std::vector<std::uint32_t>{1, 2, 3, 4}));
    // The same drawn width, once stretched and once at a scale.
    std::vector<std::uint32_t> six(6);
    stretch.Prepare(4, 1, 6, 1);
    stretch.Draw(src.data(), 4, table.data(), six.data(), 6);
    EXPECT_EQ(six, (std::vector<std::uint32_t>{1, 1, 2, 3, 3, 4}));
    std::vector<std::uint32_t> doubled(12);  // two rows of six
    stretch.Prepare(4, 1, 3, 1, 2);
    stretch.Draw(src.data(), 4, table.data(), doubled.data(), 6);
    EXPECT_EQ(doubled, (std::vector<std::uint32_t>{1, 1, 2, 2, 4, 4, 1, 1, 2, 2, 4, 4}));
  }
}

// A band of changed source rows: exactly the destination rows showing them are written, with
// the pixels a whole drawing gives them, also where a row repeats the one above it.
TEST(FrameStretch, DrawsOnlyTheRowsOfABand) {
  struct Band {
    int src_h, dst_h, top, bottom, first, end;
  };
  const Band bands[] = {{360, 360, 10, 20, 10, 20}, {360, 720, 10, 20, 20, 40},
                        {4, 10, 1, 3, 3, 8},        {360, 720, 0, 360, 0, 720},
                        {360, 360, 5, 5, 5, 5},     {10, 3, 4, 6, 1, 2}};
  std::vector<std::uint32_t> table(256);
  for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = 1000u + i;
  for (const StretchKernel kernel : AvailableStretchKernels()) {
    for (const Band& b : bands) {
      SCOPED_TRACE(testing::Message() << NameOf(kernel) << ": " << b.src_h << " -> " << b.dst_h
                                      << " rows " << b.top << ".." << b.bottom);
      constexpr int kWidth = 6;
      std::vector<std::uint8_t> src(static_cast<std::size_t>(kWidth * b.src_h));
      for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>(i * 7);
      FrameStretch stretch(kernel);
      stretch.Prepare(kWidth, b.src_h, kWidth, b.dst_h);
      EXPECT_EQ(stretch.DestinationRows(b.top, b.bottom), std::make_pair(b.first, b.end));

      std::vector<std::uint32_t> whole(static_cast<std::size_t>(kWidth * b.dst_h));
      stretch.Draw(src.data(), kWidth, table.data(), whole.data(), kWidth);
      std::vector<std::uint32_t> band(whole.size(), 0);
      stretch.Draw(src.data(), kWidth, table.data(), band.data(), kWidth, b.top, b.bottom);
      for (int y = 0; y < b.dst_h; ++y) {
        const bool in_band = y >= b.first && y < b.end;
        for (int x = 0; x < kWidth; ++x) {
          const auto i = static_cast<std::size_t>(y * kWidth + x);
          ASSERT_EQ(band[i], in_band ? whole[i] : 0u) << "at " << x << ", " << y;
        }
      }
    }
  }
}

// A frame whose last row ends where its memory ends, an unreadable page right after it: no kernel
// may read a byte past the frame, however the destination is sized or scaled.
TEST(FrameStretch, ReadsNothingPastTheFrame) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* memory =
      mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  auto* bytes = static_cast<std::uint8_t*>(memory);
  ASSERT_EQ(mprotect(bytes + page, page, PROT_NONE), 0);
  std::vector<std::uint32_t> table(256);
  for (int i = 0; i < 256; ++i)
    table[static_cast<std::size_t>(i)] = 0x01010101u * static_cast<std::uint32_t>(i);
  struct Sizes {
    int src_w, src_h, dst_w, dst_h, scale;
  };
  const Sizes cases[] = {{360, 4, 384, 4, 1},
                         {70, 3, 75, 3, 1},
                         {45, 5, 53, 5, 3},
                         {20, 2, 20, 2, 2},
                         {200, 2, 100, 2, 1}};
  for (const StretchKernel kernel : AvailableStretchKernels()) {
    for (const Sizes& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << NameOf(kernel) << ": " << c.src_w << " -> " << c.dst_w << " at " << c.scale);
      const auto size = static_cast<std::size_t>(c.src_w * c.src_h);
      std::uint8_t* frame = bytes + page - size;
      for (std::size_t i = 0; i < size; ++i) frame[i] = static_cast<std::uint8_t>(i * 13);
      const int drawn_w = c.dst_w * c.scale;
      std::vector<std::uint32_t> dst(static_cast<std::size_t>(drawn_w * c.dst_h * c.scale));
      FrameStretch stretch(kernel);
      stretch.Prepare(c.src_w, c.src_h, c.dst_w, c.dst_h, c.scale);
      stretch.Draw(frame, c.src_w, table.data(), dst.data(), drawn_w);
      // The last pixel shows the frame's last byte.
      EXPECT_EQ(dst.back(), table[frame[size - 1]]);
    }
  }
  munmap(memory, 2 * page);
}
