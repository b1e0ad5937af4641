// A frame queued as the one before over the same background is left as it was and presented as
// unchanged; any other difference in what the frame is composed from, or a drawing into the
// frame outside the frame loop, draws it anew.
#include <functional>
#include <memory>

#include "tests/BackgroundFixtures.h"
#include "tests/CharTestSupport.h"
#include "tests/ScopedTempDir.h"
#include "tools/lib/MapEncoder.h"

namespace {
// Two opaque characters of 6 × 4 that overlap when put 3 pixels apart, and the picture the
// first one is loaded anew from.
const Picture8& FigureA() {
  static const Picture8 figure = Picture({"......", ".aaaa.", ".abba.", ".aaaa."});
  return figure;
}
const Picture8& FigureA2() {
  static const Picture8 figure = Picture({"......", ".cc...", ".cccc.", "...cc."});
  return figure;
}
const Picture8& FigureB() {
  static const Picture8 figure = Picture({"......", "dddddd", "d.dd.d", "dddddd"});
  return figure;
}
const Picture8& OtherA() {
  static const Picture8 figure = Picture({"......", "..ee..", ".eeee.", "..ee.."});
  return figure;
}

// The folder of the pictures and maps, the current directory: map.bmp with six tiles, the maps
// m1.map and m2.map, and the banks a (two characters) and b.
struct Files {
  ScopedTempDir dir;
  Files() {
    dir.Write("map.bmp", EncodeBmp8(MakePicture(96, 64, TilePattern)));
    WriteMap("m1.map", 0);
    WriteMap("m2.map", 1);
    WriteA(FigureA());
    EXPECT_TRUE(WriteBmp8((dir.Path() / "a002.bmp").string(), FigureA2()));
    EXPECT_TRUE(WriteBmp8((dir.Path() / "b001.bmp").string(), FigureB()));
  }
  void WriteMap(const std::string& name, int shift) const {
    auto map = std::make_unique<TTileMap>();
    for (int i = 0; i < kMapCells; ++i) (*map)[static_cast<std::size_t>(i)] = (i + shift) % 6;
    dir.Write(name, EncodeMapRuns(*map));
  }
  void WriteA(const Picture8& figure) const {
    EXPECT_TRUE(WriteBmp8((dir.Path() / "a001.bmp").string(), figure));
  }
};

struct Step {
  const char* what;
  std::function<void(TGW&, const Files&)> queue;
  bool unchanged;  // the frame it composes is presented as unchanged
};

void Opaque(TGW& gw) {
  gw.PutChar("a", 1, 21, 20);
}

const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {"the first frame",
       [](TGW& gw, const Files&) {
         gw.LoadMap(-1, "m1.map");
         gw.SetBG("map", 0, 0);
         gw.PutChar("a", 1, 20, 20);
       },
       false},
      {"the same", [](TGW& gw, const Files&) { gw.PutChar("a", 1, 20, 20); }, true},
      {"the same again", [](TGW& gw, const Files&) { gw.PutChar("a", 1, 20, 20); }, true},
      {"the character moved", [](TGW& gw, const Files&) { Opaque(gw); }, false},
      {"the same", [](TGW& gw, const Files&) { Opaque(gw); }, true},
      {"a second character above it",
       [](TGW& gw, const Files&) {
         gw.QueueChar("a", 1, 21, 20, 5);
         gw.QueueChar("b", 1, 24, 20, 200);
       },
       false},
      {"the two levels swapped",
       [](TGW& gw, const Files&) {
         gw.QueueChar("a", 1, 21, 20, 200);
         gw.QueueChar("b", 1, 24, 20, 5);
       },
       false},
      {"the other character of the bank", [](TGW& gw, const Files&) { gw.PutChar("a", 2, 21, 20); },
       false},
      {"blended", [](TGW& gw, const Files&) { gw.PutBlendChar("a", 1, 21, 20, 50); }, false},
      {"the same blend", [](TGW& gw, const Files&) { gw.PutBlendChar("a", 1, 21, 20, 50); }, true},
      {"another blend mode", [](TGW& gw, const Files&) { gw.PutBlendChar("a", 1, 21, 20, 150); },
       false},
      {"the background scrolled",
       [](TGW& gw, const Files&) {
         gw.SetBG("map", 32, 0);
         Opaque(gw);
       },
       false},
      {"the same", [](TGW& gw, const Files&) { Opaque(gw); }, true},
      {"another map at the same scroll",
       [](TGW& gw, const Files&) {
         gw.LoadMap(-1, "m2.map");
         Opaque(gw);
       },
       false},
      {"the same", [](TGW& gw, const Files&) { Opaque(gw); }, true},
      {"the bank released and loaded anew from other pixels",
       [](TGW& gw, const Files& files) {
         files.WriteA(OtherA());
         gw.PutChar("a_memfree", 1, 0, 0);
         Opaque(gw);
       },
       false},
      {"the same", [](TGW& gw, const Files&) { Opaque(gw); }, true},
      {"no background",
       [](TGW& gw, const Files&) {
         gw.SetBG("", 0, 0);
         Opaque(gw);
       },
       false},
      {"the same", [](TGW& gw, const Files&) { Opaque(gw); }, true},
  };
  return steps;
}

void Configure(TGW& gw) {
  gw.SetScrnWidth(64);
  gw.SetScrnHeight(48);
  gw.SetDizLevel(0);
}

// The frames presented while a game window runs the steps, one a frame, in one burst: the
// first shows the frame before any composition, each next one what the step before composed.
// `always_anew` makes every frame's sources differ (a map put each frame into slot 3, which no
// pass draws), so that every frame is composed anew: the reference.
std::vector<FakeBackend::Present> RunSteps(FakeBackend& fake, bool always_anew) {
  const Files files;
  TGW gw(nullptr);
  Configure(gw);
  const auto unused_map = std::make_unique<TTileMap>();
  std::size_t frame = 0;
  gw.On_2_TitleJob = [&](TObject*) {
    if (always_anew) gw.PutMap(3, *unused_map);
    if (frame < Steps().size()) Steps()[frame].queue(gw, files);
    if (++frame == Steps().size() + 1) gw.StartTitle();
  };
  fake.presents.clear();
  gw.RunPhase();
  gw.FrameTick();
  EXPECT_TRUE(fake.boxes.empty());
  return fake.presents;
}
}  // namespace

TEST(ComposedFrame, OnlyAFrameComposedFromTheSameAsTheOneBeforeIsLeftAsItWas) {
  ScopedFakeBackend fake;
  fake->keep_all_presents = true;
  const std::vector<FakeBackend::Present> reference = RunSteps(*fake, true);
  const std::vector<FakeBackend::Present> presents = RunSteps(*fake, false);
  ASSERT_EQ(presents.size(), Steps().size() + 1);
  ASSERT_EQ(reference.size(), presents.size());
  for (std::size_t i = 0; i < Steps().size(); ++i) {
    const Step& step = Steps()[i];
    SCOPED_TRACE(step.what);
    const FakeBackend::Present& shown = presents[i + 1];
    EXPECT_EQ(shown.unchanged, step.unchanged);
    EXPECT_FALSE(reference[i + 1].unchanged);
    EXPECT_EQ(shown.pixels, reference[i + 1].pixels);
    // Every step that is drawn anew changes the picture, so that a wrong skip would show.
    EXPECT_EQ(shown.pixels == presents[i].pixels, step.unchanged);
  }
}

// Between bursts the frame is drawn into from outside the frame loop: the frame presented next
// is no longer the one before, and the next composition draws all anew.
TEST(ComposedFrame, ADrawingOutsideTheFrameLoopIsNoFrameAsBefore) {
  ScopedFakeBackend fake;
  fake->keep_all_presents = true;
  const Files files;
  TGW gw(nullptr);
  Configure(gw);
  int frames = 0;
  gw.On_2_TitleJob = [&](TObject*) {
    if (frames == 0) {
      gw.LoadMap(-1, "m1.map");
      gw.SetBG("map", 0, 0);
    }
    Opaque(gw);
    if (++frames % 3 == 0) gw.StartTitle();
  };
  gw.RunPhase();
  gw.FrameTick();
  ASSERT_EQ(fake->presents.size(), 3u);
  const std::vector<std::uint8_t> composed = fake->presents[1].pixels;
  ASSERT_TRUE(fake->presents[2].unchanged);
  gw.ClearFrame();
  gw.RunPhase();
  gw.FrameTick();
  ASSERT_EQ(fake->presents.size(), 6u);
  EXPECT_FALSE(fake->presents[3].unchanged);
  EXPECT_NE(fake->presents[3].pixels, composed);
  EXPECT_FALSE(fake->presents[4].unchanged);
  EXPECT_EQ(fake->presents[4].pixels, composed);
  EXPECT_TRUE(fake->presents[5].unchanged);
}
