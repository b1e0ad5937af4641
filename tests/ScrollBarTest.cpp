#include "platform/forms/ScrollBar.h"

#include <gtest/gtest.h>

namespace {

TEST(ScrollBar, ThumbShowsTheShareInViewAndTheFirstLine) {
  // 200 pixels, arrows of 16: a track of 168. 100 lines, 25 in view: a thumb of 42.
  const ScrollBarGeometry at_top = ScrollBarGeometry::Make(200, 16, 100, 25, 0);
  EXPECT_TRUE(at_top.enabled);
  EXPECT_EQ(at_top.max_top, 75);
  EXPECT_EQ(at_top.thumb_begin, 16);
  EXPECT_EQ(at_top.thumb_end, 58);
  const ScrollBarGeometry at_end = ScrollBarGeometry::Make(200, 16, 100, 25, 75);
  EXPECT_EQ(at_end.thumb_end, 184);
  EXPECT_EQ(at_end.thumb_begin, 142);
  // Beyond the last page is clamped.
  EXPECT_EQ(ScrollBarGeometry::Make(200, 16, 100, 25, 500).top, 75);
  EXPECT_EQ(ScrollBarGeometry::Make(200, 16, 100, 25, -3).top, 0);
  // Very many lines: the thumb keeps its least size.
  const ScrollBarGeometry long_text = ScrollBarGeometry::Make(200, 16, 100000, 25, 50000);
  EXPECT_EQ(long_text.thumb_end - long_text.thumb_begin, ScrollBarGeometry::kMinimumThumb);
}

TEST(ScrollBar, NothingToScrollOrNoRoomMeansNoThumb) {
  struct Case {
    int length, arrow, total, visible;
    int arrow_shown;
    ScrollBarPart below_upper_arrow;
  } cases[] = {
      {200, 16, 10, 25, 16, ScrollBarPart::None},  // everything in view
      {200, 16, 25, 25, 16, ScrollBarPart::None},
      {200, 16, 0, 0, 16, ScrollBarPart::None},  // no line at all
      // Arrows share a short bar, no track is left for a thumb.
      {30, 16, 100, 5, 15, ScrollBarPart::DownArrow},
      {0, 16, 100, 5, 0, ScrollBarPart::None},
  };
  for (const Case& c : cases) {
    const ScrollBarGeometry g = ScrollBarGeometry::Make(c.length, c.arrow, c.total, c.visible, 3);
    EXPECT_FALSE(g.enabled) << c.length << " " << c.total;
    EXPECT_EQ(g.arrow, c.arrow_shown) << c.length << " " << c.total;
    EXPECT_EQ(g.HitTest(g.arrow), c.below_upper_arrow) << c.length << " " << c.total;
  }
}

TEST(ScrollBar, HitTestFindsEveryPart) {
  const ScrollBarGeometry g = ScrollBarGeometry::Make(200, 16, 100, 25, 30);
  ASSERT_LT(16, g.thumb_begin);
  ASSERT_LT(g.thumb_end, 184);
  const std::pair<int, ScrollBarPart> cases[] = {
      {-1, ScrollBarPart::None},
      {0, ScrollBarPart::UpArrow},
      {15, ScrollBarPart::UpArrow},
      {16, ScrollBarPart::PageUp},
      {g.thumb_begin - 1, ScrollBarPart::PageUp},
      {g.thumb_begin, ScrollBarPart::Thumb},
      {g.thumb_end - 1, ScrollBarPart::Thumb},
      {g.thumb_end, ScrollBarPart::PageDown},
      {183, ScrollBarPart::PageDown},
      {184, ScrollBarPart::DownArrow},
      {199, ScrollBarPart::DownArrow},
      {200, ScrollBarPart::None},
  };
  for (const auto& [y, part] : cases) EXPECT_EQ(g.HitTest(y), part) << "at " << y;
}

TEST(ScrollBar, DraggingTheThumbMapsBackToTheLineItShows) {
  // Fewer lines to scroll than pixels to move the thumb in: every line has its place.
  for (int top = 0; top <= 75; ++top) {
    const ScrollBarGeometry g = ScrollBarGeometry::Make(200, 16, 100, 25, top);
    EXPECT_EQ(g.TopForThumbAt(g.thumb_begin), top);
  }
  const ScrollBarGeometry g = ScrollBarGeometry::Make(200, 16, 100, 25, 10);
  EXPECT_EQ(g.TopForThumbAt(-50), 0);
  EXPECT_EQ(g.TopForThumbAt(500), 75);
}

}  // namespace
