#include "platform/present/KeptFrame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {
// A frame of 5 × 4 pixels in rows of 8 bytes; the three bytes past each row are not the frame's.
struct Frame {
  static constexpr int kWidth = 5, kHeight = 4, kStride = 8;
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kStride * kHeight, 0);
  FrameView View(bool moved = false) {
    FrameView view{bytes.data(), kStride, kWidth, kHeight, nullptr, moved};
    return view;
  }
  std::uint8_t& At(int x, int y) { return bytes[static_cast<std::size_t>(y * kStride + x)]; }
};
}  // namespace

// After each take the kept pixels are the frame's, and the band is exactly the rows that
// differ from the frame taken before (all of them after a change of size or where the frame
// moved).
TEST(KeptFrame, TellsTheRowsThatDifferFromTheFrameBefore) {
  struct Step {
    const char* what;
    void (*change)(Frame&);
    bool moved;
    std::pair<int, int> band;
  };
  const Step steps[] = {
      {"the first frame", [](Frame&) {}, false, {0, 4}},
      {"the same frame", [](Frame&) {}, false, {0, 0}},
      {"one pixel of row 2", [](Frame& f) { f.At(4, 2) = 9; }, false, {2, 3}},
      {"rows 0 and 3", [](Frame& f) { f.At(0, 0) = f.At(1, 3) = 7; }, false, {0, 4}},
      {"only bytes past the rows", [](Frame& f) { f.At(5, 1) = f.At(7, 2) = 1; }, false, {0, 0}},
      {"nothing, but moved", [](Frame&) {}, true, {0, 4}},
      {"row 1 again", [](Frame& f) { f.At(2, 1) = 3; }, false, {1, 2}},
  };
  Frame frame;
  KeptFrame kept;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(frame);
    EXPECT_EQ(kept.Take(frame.View(step.moved)), step.band);
    ASSERT_EQ(kept.Width(), Frame::kWidth);
    ASSERT_EQ(kept.Height(), Frame::kHeight);
    for (int y = 0; y < Frame::kHeight; ++y) {
      for (int x = 0; x < Frame::kWidth; ++x) {
        ASSERT_EQ(kept.Pixels()[y * Frame::kWidth + x], frame.At(x, y)) << x << ", " << y;
      }
    }
  }
}

TEST(KeptFrame, AnotherSizeChangesEveryRow) {
  std::vector<std::uint8_t> pixels(6 * 6, 1);
  KeptFrame kept;
  kept.Take(FrameView{pixels.data(), 6, 6, 6});
  EXPECT_EQ(kept.Take(FrameView{pixels.data(), 6, 6, 3}), std::make_pair(0, 3));
  EXPECT_EQ(kept.Take(FrameView{pixels.data(), 6, 4, 3}), std::make_pair(0, 3));
  EXPECT_EQ(kept.Take(FrameView{pixels.data(), 6, 4, 3}), std::make_pair(0, 0));
}

// A view without pixels or with rows shorter than its width is no frame: nothing is read,
// and what was kept stays.
TEST(KeptFrame, IgnoresViewsThatAreNoFrame) {
  std::vector<std::uint8_t> pixels(4 * 4, 2);
  KeptFrame kept;
  kept.Take(FrameView{pixels.data(), 4, 4, 4});
  const FrameView none[] = {FrameView{nullptr, 4, 4, 4}, FrameView{pixels.data(), 3, 4, 4},
                            FrameView{pixels.data(), 4, 0, 4}, FrameView{pixels.data(), 4, 4, -1}};
  for (const FrameView& view : none) {
    EXPECT_EQ(kept.Take(view), std::make_pair(0, 0));
    EXPECT_EQ(kept.Width(), 4);
    EXPECT_EQ(kept.Height(), 4);
    EXPECT_EQ(kept.Pixels()[15], 2);
  }
}

// Rows without gaps between them are copied at once, whatever the frame's alignment: the
// pixels kept are still the frame's, after a change of size and where the frame moved.
TEST(KeptFrame, KeepsAFrameWithoutGapsBetweenItsRows) {
  constexpr int kWidth = 37, kHeight = 9;
  std::vector<std::uint8_t> bytes(kWidth * kHeight + 16);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  for (const std::size_t offset : {0, 1, 5, 15}) {
    SCOPED_TRACE(offset);
    std::uint8_t* pixels = bytes.data() + offset;
    KeptFrame kept;
    EXPECT_EQ(kept.Take(FrameView{pixels, kWidth, kWidth, kHeight}), std::make_pair(0, kHeight));
    ++pixels[kWidth * kHeight - 1];
    FrameView moved{pixels, kWidth, kWidth, kHeight};
    moved.moved = true;
    EXPECT_EQ(kept.Take(moved), std::make_pair(0, kHeight));
    EXPECT_EQ(std::vector<std::uint8_t>(kept.Pixels(), kept.Pixels() + kWidth * kHeight),
              std::vector<std::uint8_t>(pixels, pixels + kWidth * kHeight));
  }
}
