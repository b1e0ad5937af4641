// The display list and the drawers: order of levels and puts, clipping against a reference
// drawing, the blend modes, the number checks and their messages, the command limit, and the
// drain in the frame loop.
#include <climits>

#include "tests/CharTestSupport.h"

namespace {

using DisplayListTest = CharWindowTest;

// 9 × 7 (stride 12, anchor (6, 3)): runs that start and end at the box edges, holes, a row
// without opaque pixels and a key-coloured pixel inside the figure.
const Picture8& Figure() {
  static const Picture8 figure = Picture({".........",  //
                                          ".abcdef..",  //
                                          "..a..b.c.",  //
                                          ".........",  //
                                          "abc.x.def",  //
                                          ".x.x.x.x.",  //
                                          "....f...."});
  return figure;
}

// The frame the put should give, computed from the picture itself: every pixel that is not
// of the top-left pixel's index goes to the anchor-relative position, if inside the frame.
std::vector<std::uint8_t> Reference(const Picture8& picture, int x, int y, int frame_width,
                                    int frame_height, std::uint8_t background,
                                    const std::uint8_t* blend_table) {
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(frame_width * frame_height), background);
  const int stride = (picture.width + 3) & ~3;
  const std::uint8_t key = picture.pixels[0];
  for (int r = 0; r < picture.height; ++r) {
    for (int c = 0; c < picture.width; ++c) {
      const std::uint8_t v = picture.pixels[r * picture.width + c];
      const long long fx = static_cast<long long>(x) - stride / 2 + c;
      const long long fy = static_cast<long long>(y) - picture.height / 2 + r;
      if (v == key || fx < 0 || fy < 0 || fx >= frame_width || fy >= frame_height) continue;
      std::uint8_t& d = frame[static_cast<std::size_t>(fy * frame_width + fx)];
      d = blend_table ? blend_table[d * 256 + v] : v;
    }
  }
  return frame;
}

std::vector<std::uint8_t> FrameOf(const TGW& gw) {
  const Frame& frame = gw.OffscreenFrame();
  return {frame.Pixels(), frame.Pixels() + frame.Width() * frame.Height()};
}

TEST_F(DisplayListTest, EveryPositionMatchesTheReferenceDrawing) {
  const std::string figure = Bank("figure", {Figure()});
  const std::uint8_t* additive = gw->BlendTables();  // table 0
  for (const bool blended : {false, true}) {
    for (int y = -9; y <= 20; ++y) {
      for (int x = -11; x <= 30; ++x) {
        FillFrame();
        if (blended) {
          gw->PutBlendChar(figure, 1, x, y, 100);
        } else {
          gw->PutChar(figure, 1, x, y);
        }
        gw->DrawObjects();
        ASSERT_EQ(FrameOf(*gw),
                  Reference(Figure(), x, y, 20, 12, Background, blended ? additive : nullptr))
            << (blended ? "blended" : "opaque") << " at " << x << ", " << y;
      }
    }
  }
  EXPECT_TRUE(fake->boxes.empty());
}

// Runs of every length from 1 to 40, each in a row of its own between transparent pixels, so
// that a copy one byte too long or too short shows; drawn whole and cut at the left edge.
TEST(DisplayList, RunsOfEveryLengthAreCopiedExactly) {
  ScopedFakeBackend fake;
  TempDir dir;
  TGW gw(nullptr);
  gw.set_color(GeneratedTColor(250));
  gw.SetScrnWidth(64);
  gw.SetScrnHeight(48);
  gw.SetDizLevel(0);
  gw.EnsureSurface();
  Picture8 runs = Picture({});
  runs.width = 44;
  runs.height = 42;
  runs.pixels.assign(44 * 42, 0);
  for (int length = 1; length <= 40; ++length) {
    for (int c = 0; c < length; ++c) {
      runs.pixels[static_cast<std::size_t>(length * 44 + 2 + c)] =
          static_cast<std::uint8_t>(1 + (length * 5 + c) % 200);
    }
  }
  ASSERT_TRUE(WriteBmp8(dir / "runs001.bmp", runs));
  for (const int x : {22 + 10, 22 - 5}) {
    for (const bool blended : {false, true}) {
      gw.ClearFrame();  // to 250
      if (blended) {
        gw.PutBlendChar(dir / "runs", 1, x, 22, -1);
      } else {
        gw.PutChar(dir / "runs", 1, x, 22);
      }
      gw.DrawObjects();
      EXPECT_EQ(FrameOf(gw),
                Reference(runs, x, 22, 64, 48, 250, blended ? gw.BlendTables() + 65536 : nullptr))
          << x << (blended ? " blended" : " opaque");
    }
  }
  EXPECT_TRUE(fake->boxes.empty());
}

TEST_F(DisplayListTest, ClipEdgeCases) {
  // A 10 × 2 picture (stride 12, anchor (6, 1)) whose bottom row is opaque in colours 1..10:
  // a 10 × 1 box with its top-left corner at (x - 6, y).
  Picture8 strip = Picture({"..........", ".........."});
  std::fill_n(strip.pixels.begin(), 10, 99);  // the key
  for (int c = 0; c < 10; ++c) strip.pixels[10 + c] = static_cast<std::uint8_t>(c + 1);
  const std::string bank = Bank("strip", {strip});

  // x0 = -3: box columns 3..9 at screen columns 0..6.
  gw->PutChar(bank, 1, 3, 0);
  gw->DrawObjects();
  for (int c = 0; c < 20; ++c) EXPECT_EQ(Pixel(c, 0), c < 7 ? c + 4 : Background) << c;

  // x0 + box width = 0, x0 = frame width, y0 + box height = 0, y0 = frame height, and positions
  // whose arithmetic would overflow 32 bits: nothing is drawn.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {-4, 5}, {26, 5}, {8, -1}, {8, 12}, {INT_MIN, 5}, {INT_MAX, 5}, {8, INT_MIN}}) {
    FillFrame();
    gw->PutChar(bank, 1, x, y);
    gw->DrawObjects();
    EXPECT_EQ(FrameOf(*gw), std::vector<std::uint8_t>(240, Background)) << x << ", " << y;
  }

  // x0 = frame width - 1 on the last row: only box column 0, in the bottom-right corner.
  FillFrame();
  gw->PutChar(bank, 1, 25, 11);
  gw->DrawObjects();
  EXPECT_EQ(Pixel(19, 11), 1);
  EXPECT_EQ(
      std::count(gw->OffscreenFrame().Pixels(), gw->OffscreenFrame().Pixels() + 240, Background),
      239);
}

// After the frame exists the game screen may shrink within it, even to nothing; characters are
// still drawn at the frame's own row length, never beyond its end.
TEST_F(DisplayListTest, AShrunkScreenDrawsAtTheFramesRowLength) {
  const std::string dot = Bank("dot", {Picture({"..x."})});
  for (const int width : {12, 0, -8}) {
    gw->SetScrnWidth(20);
    FillFrame();
    gw->SetScrnWidth(width);
    ASSERT_EQ(gw->ScrnWidth(), width);
    gw->PutChar(dot, 1, 3, 3);
    gw->DrawObjects();
    std::vector<std::uint8_t> expected(240, Background);
    expected[3 * 20 + 3] = 85;
    EXPECT_EQ(FrameOf(*gw), expected) << width;
  }
}

TEST_F(DisplayListTest, LaterLevelsAndLaterPutsCoverEarlierOnes) {
  const std::string a = Bank("a", {Picture({"....", "aaaa", "aaaa"})});
  const std::string b = Bank("b", {Picture({"....", ".bb.", ".bb."})});
  gw->QueueChar(b, 1, 5, 5, 128);
  gw->QueueChar(a, 1, 5, 5, 0);  // put later, drawn first
  gw->QueueChar(a, 1, 10, 5, 7);
  gw->QueueChar(b, 1, 10, 5, 7);  // same level and place: the later put covers
  gw->QueueBlendChar(a, 1, 15, 5, 0, 255);
  gw->QueueChar(b, 1, 15, 5, 254);
  gw->DrawObjects();
  const std::uint8_t average_a_b = gw->BlendTables()[2 * 65536 + 6 * 256 + 5];
  EXPECT_EQ((std::vector<std::uint8_t>{Pixel(3, 5), Pixel(4, 5), Pixel(5, 5), Pixel(6, 5)}),
            (std::vector<std::uint8_t>{5, 6, 6, 5}));
  EXPECT_EQ((std::vector<std::uint8_t>{Pixel(8, 5), Pixel(9, 5), Pixel(10, 5), Pixel(11, 5)}),
            (std::vector<std::uint8_t>{5, 6, 6, 5}));
  EXPECT_EQ(Pixel(14, 5), average_a_b);
  EXPECT_EQ(Pixel(13, 5), gw->BlendTables()[2 * 65536 + Background * 256 + 5]);

  // Drained: every level is empty again, the next frame's puts are threaded afresh, and nothing
  // stays on screen by itself.
  EXPECT_EQ(gw->QueuedCount(), 0);
  auto queued_at = [&](int level) {
    int count = 0;
    gw->ForEachQueued(level, [&](const TGW::TDrawCmd&) { ++count; });
    return count;
  };
  for (int level = 0; level < TGW::DrawLevels; ++level) EXPECT_EQ(queued_at(level), 0) << level;
  gw->QueueChar(a, 1, 5, 5, 7);
  gw->QueueBlendChar(b, 1, 5, 5, 0, 255);
  EXPECT_EQ(queued_at(7), 1);
  EXPECT_EQ(queued_at(255), 1);
  EXPECT_EQ(gw->QueuedCount(), 2);
  gw->DrawObjects();
  FillFrame();
  gw->DrawObjects();
  EXPECT_EQ(FrameOf(*gw), std::vector<std::uint8_t>(240, Background));
}

TEST_F(DisplayListTest, BlendValuesSelectTheirTables) {
  // Colour 85 (95, 95, 95) over itself: additive (190, ...) is colour 234, darkening gives
  // black, averaging 85 again.
  const std::string grey = Bank("grey", {Picture({"..x."})});
  struct Case {
    int blend;
    std::uint8_t expected;
  };
  const Case cases[] = {{INT_MIN, 0}, {-1, 0}, {0, 85}, {99, 85}, {100, 234}, {INT_MAX, 234}};
  for (const Case& c : cases) {
    NewWindow(85);
    gw->PutBlendChar(grey, 1, 5, 5, c.blend);
    gw->DrawObjects();
    EXPECT_EQ(Pixel(5, 5), c.expected) << c.blend;
    EXPECT_EQ(Pixel(4, 5), 85) << c.blend;
  }
}

TEST_F(DisplayListTest, NumberChecksAtPutTime) {
  std::vector<Picture8> eight(8, Picture({"..x."}));
  const std::string car = Bank("car", eight);
  const std::string name = dir / "Car";
  struct Case {
    bool blended;
    int number;
    std::string first_line;  // empty: queued
  };
  const Case cases[] = {
      {false, 1, ""},
      {false, 8, ""},
      {true, 8, ""},
      {false, 0, "キャラ番号がマイナス値です \r\n"},
      {false, -4, "キャラ番号がマイナス値です \r\n"},
      {false, INT_MIN, "キャラ番号がマイナス値です \r\n"},
      {false, 9, "キャラ番号が大きすぎます \r\n"},
      {true, 0, "キャラ番号が０以下です \r\n"},
      {true, 9, "キャラ番号が大きすぎます \r\n"},
      {true, INT_MAX, "キャラ番号が大きすぎます \r\n"},
  };
  for (const Case& c : cases) {
    fake->boxes.clear();
    NewWindow();  // one that has not halted yet

    if (c.blended) {
      gw->PutBlendChar(name, c.number, 0, 0, 100);
    } else {
      gw->PutChar(name, c.number, 0, 0);
    }
    SCOPED_TRACE(testing::Message() << (c.blended ? "blended " : "opaque ") << c.number);
    if (c.first_line.empty()) {
      EXPECT_TRUE(fake->boxes.empty());
      EXPECT_EQ(gw->QueuedCount(), 1);
    } else {
      EXPECT_EQ(Boxes(),
                std::vector<std::string>{c.first_line + car + "\r\n" + std::to_string(c.number)});
      EXPECT_TRUE(gw->Halted());
      EXPECT_EQ(gw->QueuedCount(), 0);
    }
  }
}

// The drawers check the number again: a number beyond the bank skips only that character.
TEST_F(DisplayListTest, NumberChecksAtDrawTimeSkipOnlyThatCharacter) {
  const std::string car = Bank("car", std::vector<Picture8>(2, Picture({"..x."})));
  const TCharBank* bank = gw->FindBank(car, TGW::KindChar);
  ASSERT_NE(bank, nullptr);
  gw->DrawChar(bank, 3, 1, 1);
  gw->DrawBlendChar(bank, 3, 2, 1, 100);
  gw->DrawChar(bank, 2, 3, 1);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"BGキャラ番号が大きすぎます \r\n\r\n3",
                                               "キャラ番号が大きすぎます \r\n\r\n3"}));
  EXPECT_EQ(Pixel(1, 1), Background);
  EXPECT_EQ(Pixel(2, 1), Background);
  EXPECT_EQ(Pixel(3, 1), 85);

  fake->boxes.clear();
  gw->DrawChar(bank, 0, 0, 0);
  gw->DrawBlendChar(bank, -1, 0, 0, 0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"BGキャラ番号がマイナス値です \r\n\r\n0",
                                               "キャラ番号が０以下です \r\n\r\n-1"}));
  EXPECT_TRUE(gw->Halted());
}

TEST_F(DisplayListTest, LevelOutsideTheListHeadsHalts) {
  const std::string dot = Bank("dot", {Picture({"..x."})});
  gw->QueueChar(dir / "Dot", 1, 0, 0, 256);
  gw->QueueBlendChar(dot, 1, 0, 0, 100, -1);
  const std::string tail = "\r\n          <停止します>";
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "表示レベルが範囲外です (0～255) \r\n" + dot + "\r\n256" + tail,
                         "表示レベルが範囲外です (0～255) \r\n" + dot + "\r\n-1" + tail}));
  EXPECT_TRUE(gw->Halted());
  EXPECT_EQ(gw->QueuedCount(), 0);
  EXPECT_EQ(gw->BankCount(), 0);  // nothing was loaded for them
}

TEST(DisplayList, AllOf4096CommandsAreDrawnAndThe4097thHalts) {
  ScopedFakeBackend fake;
  TempDir dir;
  TGW gw(nullptr);
  gw.set_color(clBlack);
  gw.SetScrnWidth(64);
  gw.SetScrnHeight(64);
  gw.SetDizLevel(0);
  ASSERT_TRUE(WriteBmp8(dir / "dot001.bmp", Picture({"..x."})));  // one pixel on its anchor
  for (int i = 0; i < TGW::MaxCmds; ++i) gw.PutChar(dir / "dot", 1, i % 64, i / 64);
  EXPECT_TRUE(fake->boxes.empty());
  gw.PutChar(dir / "dot", 1, 0, 0);
  gw.PutBlendChar(dir / "dot", 1, 0, 0, 0);
  const std::string limit =
      "4095個以上のオブジェクトを表示しようとしています\r\n\r\n          <停止します>";
  ASSERT_EQ(fake->boxes.size(), 2u);
  EXPECT_EQ(fake->boxes[0].text, limit);
  EXPECT_EQ(fake->boxes[1].text, limit);
  EXPECT_TRUE(gw.Halted());

  gw.ClearFrame();
  gw.DrawObjects();
  const std::vector<std::uint8_t> frame = FrameOf(gw);
  EXPECT_EQ(std::count(frame.begin(), frame.end(), 85), 64 * 64);
}

// The drain runs in every frame after the background, and the frame shows one tick later.
TEST(DisplayList, FrameLoopDrawsWhatTheJobQueued) {
  ScopedFakeBackend fake;
  fake->keep_all_presents = true;
  TempDir dir;
  ASSERT_TRUE(WriteBmp8(dir / "dot001.bmp", Picture({"..x."})));
  TGW gw(nullptr);
  gw.SetScrnWidth(8);
  gw.SetScrnHeight(4);
  gw.SetDizLevel(0);
  int frames = 0;
  gw.On_2_TitleJob = [&](TObject*) {
    ++frames;
    if (frames == 1) gw.PutChar(dir / "dot", 1, 3, 2);
    if (frames == 3) gw.StartTitle();  // ends the burst after this frame
  };
  gw.RunPhase();
  gw.FrameTick();
  ASSERT_EQ(fake->presents.size(), 3u);
  auto count = [&](int i) {
    const auto& pixels = fake->presents[static_cast<std::size_t>(i)].pixels;
    return std::count(pixels.begin(), pixels.end(), 85);
  };
  EXPECT_EQ(count(0), 0);
  EXPECT_EQ(count(1), 1);
  EXPECT_EQ(fake->presents[1].pixels[2 * 8 + 3], 85);
  EXPECT_EQ(count(2), 0);  // not put again: gone
}

}  // namespace
