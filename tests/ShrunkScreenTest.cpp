// The game screen shrunk within the frame after the frame was built: every drawing pass still
// walks the frame's own rows, so the picture presented is the picture composed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/TGameB.h"
#include "platform/fake/FakeBackend.h"
#include "tests/BackgroundFixtures.h"
#include "tests/TempDir.h"

namespace {

constexpr int kBuiltWidth = 8;
constexpr int kHeight = 4;
constexpr int kShrunkWidth = 4;

// Distinct in every row and column of the frame, and never the clear index 0.
std::uint8_t Pattern(int x, int y) {
  return static_cast<std::uint8_t>(1 + y * kBuiltWidth + x);
}

// The pattern as a character that covers the frame: a border of the transparent top-left
// index around it. Stored 12 wide, its anchor is (6, 3), so put at (5, 2) its box's inside
// lands on the frame's (0, 0).
Picture8 Cover() {
  return MakePicture(kBuiltWidth + 2, kHeight + 2, [](int x, int y) {
    const bool inside = x >= 1 && x <= kBuiltWidth && y >= 1 && y <= kHeight;
    return inside ? Pattern(x - 1, y - 1) : std::uint8_t{0};
  });
}

struct Pass {
  const char* name;
  std::function<void(TGW&, const std::string& folder)> compose;
  std::function<std::uint8_t(int x, int y)> shown;
};

TEST(ShrunkScreen, EveryDrawingPassComposesWhatIsPresented) {
  const Pass passes[] = {
      {"characters",
       [](TGW& gw, const std::string& folder) {
         gw.PutChar(folder + "/cover", 1, 5, 2);
         gw.DrawObjects();
       },
       Pattern},
      {"background",
       [](TGW& gw, const std::string& folder) {
         gw.SetBG(folder + "/course", 0, 0);  // tile 0 of the picture fills the frame
         gw.DrawBG();
       },
       Pattern},
      {"clear", [](TGW& gw, const std::string&) { gw.DrawBG(); },  // no picture: a clear
       [](int, int) { return std::uint8_t{0}; }},
  };
  for (const Pass& pass : passes) {
    SCOPED_TRACE(pass.name);
    ScopedFakeBackend fake;
    TempDir dir;
    ASSERT_TRUE(WriteBmp8(dir / "cover001.bmp", Cover()));
    ASSERT_TRUE(WriteBmp8(dir / "course.bmp", MakePicture(32, 32, Pattern)));
    TGW gw(nullptr);
    gw.set_color(clBlack);
    gw.SetScrnWidth(kBuiltWidth);
    gw.SetScrnHeight(kHeight);
    gw.SetDizLevel(0);
    gw.EnsureSurface();
    // What a frame composed at the built width left behind.
    gw.PutChar(dir / "cover", 1, 5, 2);
    gw.DrawObjects();

    gw.SetScrnWidth(kShrunkWidth);
    ASSERT_EQ(gw.ScrnWidth(), kShrunkWidth);
    pass.compose(gw, dir.path().string());
    gw.PresentFrame();
    ASSERT_TRUE(fake->boxes.empty());
    ASSERT_EQ(fake->presents.size(), 1u);
    const FakeBackend::Present& presented = fake->presents[0];
    ASSERT_EQ(presented.width, kShrunkWidth);
    ASSERT_EQ(presented.height, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      std::vector<std::uint8_t> expected;
      for (int x = 0; x < kShrunkWidth; ++x) expected.push_back(pass.shown(x, y));
      const auto row = presented.pixels.begin() + y * kShrunkWidth;
      EXPECT_EQ(std::vector<std::uint8_t>(row, row + kShrunkWidth), expected) << "row " << y;
    }
  }
}

}  // namespace
