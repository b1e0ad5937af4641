// The background commands of the game window: map slots, LoadMap, SetBG, MapCell, DrawBG.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>

#include "engine/TGameB.h"
#include "engine/TfoBG.h"
#include "platform/fake/FakeBackend.h"
#include "tests/BackgroundFixtures.h"
#include "tests/ScopedTempDir.h"
#include "tools/lib/MapEncoder.h"

namespace {
const std::string kStop = "\r\n          <停止します>";

struct Game {
  ScopedFakeBackend backend;
  ScopedTempDir dir;
  std::unique_ptr<TGW> gw;

  Game() {
    gw = std::make_unique<TGW>(nullptr);
    gw->SetScrnWidth(360);
    gw->SetScrnHeight(360);
    gw->SetDizLevel(0);
  }
  // map.bmp: 96 × 64, six tiles.
  void WritePicture(const std::string& name = "map.bmp") const {
    dir.Write(name, EncodeBmp8(MakePicture(96, 64, TilePattern)));
  }
  std::string WriteMap(const std::string& name, const std::function<int(int)>& cell) const {
    auto map = std::make_unique<TTileMap>();
    for (int i = 0; i < kMapCells; ++i) (*map)[static_cast<std::size_t>(i)] = cell(i);
    return dir.Write(name, EncodeMapRuns(*map));
  }
  const TTileMap& Slot(int n) const { return gw->MapSlot(n); }
  std::vector<std::uint8_t> Frame() const {
    const ::Frame& frame = gw->OffscreenFrame();
    return {frame.Pixels(), frame.Pixels() + frame.Width() * frame.Height()};
  }
  // What the picture shows of slot -1 at a scroll, drawn straight through the picture.
  std::vector<std::uint8_t> Expected(int x, int y) const {
    std::vector<std::uint8_t> frame(360 * 360, 0);
    gw->BGImage().DrawMap(Slot(-1), FrameView{frame.data(), 360, 360, 360}, x, y);
    return frame;
  }
};

bool AllCells(const TTileMap& map, std::int32_t value) {
  return std::all_of(map.begin(), map.end(), [value](std::int32_t v) { return v == value; });
}
}  // namespace

TEST(LoadMap, FillsOnlyTheSlotItNames) {
  for (int slot = -1; slot <= 3; ++slot) {
    Game g;
    const std::string file = g.WriteMap("m.map", [](int) { return 5; });
    g.gw->LoadMap(slot, file);
    for (int other = -1; other <= 3; ++other) {
      EXPECT_TRUE(AllCells(g.Slot(other), other == slot ? 5 : 0)) << slot << " " << other;
    }
    EXPECT_EQ(g.gw->MapCell(0, 0), slot == -1 ? 5 : 0);
    EXPECT_FALSE(g.gw->Halted());
    EXPECT_TRUE(g.backend->boxes.empty());
  }
}

TEST(LoadMap, HaltsOnASlotOutsideMinus1To3EvenWhenTheFileExists) {
  for (int slot : {4, -2, 100, INT_MIN}) {
    Game g;
    const std::string file = g.WriteMap("m.map", [](int) { return 5; });
    g.gw->LoadMap(slot, file);
    EXPECT_TRUE(g.gw->Halted());
    ASSERT_EQ(g.backend->boxes.size(), 1u);
    EXPECT_EQ(g.backend->boxes[0].text,
              "読み込みBG Noは -１から3までの値で指定してください。\r\n" + file + kStop);
    for (int other = -1; other <= 3; ++other) EXPECT_TRUE(AllCells(g.Slot(other), 0));
  }
}

TEST(LoadMap, HaltsOnAMissingFile) {
  Game g;
  bool halted_when_shown = false;
  g.backend->while_box_open = [&] { halted_when_shown = g.gw->Halted(); };
  g.gw->LoadMap(-1, "Corce1.map");
  EXPECT_TRUE(halted_when_shown);
  ASSERT_EQ(g.backend->boxes.size(), 1u);
  EXPECT_EQ(g.backend->boxes[0].text, "読み込みBGファイルが見つかりません。\r\nCorce1.map" + kStop);
  EXPECT_EQ(g.backend->boxes[0].type, TMsgDlgType::mtWarning);
}

TEST(LoadMap, ReadsCellsColumnByColumnAndKeepsCellsAFileEndsBefore) {
  Game g;
  g.gw->LoadMap(-1, g.WriteMap("all.map", [](int i) { return i % 1000; }));
  EXPECT_EQ(g.gw->MapCell(0, 1), 1);  // the second value of the file
  EXPECT_EQ(g.gw->MapCell(1, 0), 256);
  EXPECT_EQ(g.gw->MapCell(255, 255), 65535 % 1000);

  // A file of one run of ten 3s overwrites cells 0..9; the others keep the first file's values.
  std::vector<std::uint8_t> short_file;
  AppendMapNumber(short_file, 3);
  AppendMapNumber(short_file, 10);
  g.gw->LoadMap(-1, g.dir.Write("short.map", short_file));
  EXPECT_EQ(g.gw->MapCell(0, 9), 3);
  EXPECT_EQ(g.gw->MapCell(0, 10), 10);
  EXPECT_FALSE(g.gw->Halted());
  EXPECT_TRUE(g.backend->boxes.empty());
}

TEST(SetBG, TheLoadingCallLeavesTheScrollAndLaterCallsSetIt) {
  Game g;
  g.WritePicture();
  g.gw->SetBG("MAP", 100, 200);
  EXPECT_TRUE(g.gw->BGActive());
  EXPECT_EQ(g.gw->BGName(), "map");
  EXPECT_TRUE(g.gw->SurfaceReady());  // the palette exists before the picture is converted
  EXPECT_EQ(g.gw->BGImage().TileCount(), 6);
  EXPECT_EQ(g.gw->BGScrollX(), 0);
  EXPECT_EQ(g.gw->BGScrollY(), 0);

  g.gw->SetBG("MAP", 100, 200);
  EXPECT_EQ(g.gw->BGScrollX(), 100);
  EXPECT_EQ(g.gw->BGScrollY(), 200);

  // Another mix of cases is the same lower-case name: the picture stays loaded.
  const std::uint8_t* tiles = g.gw->BGImage().TileBuf.get();
  g.gw->SetBG("Map", -5, 7);
  EXPECT_EQ(g.gw->BGImage().TileBuf.get(), tiles);
  EXPECT_EQ(g.gw->BGScrollX(), -5);
  EXPECT_EQ(g.gw->BGScrollY(), 7);
  EXPECT_TRUE(g.backend->boxes.empty());
}

TEST(SetBG, APictureInAFolderIsLowerCasedInItsNameOnly) {
  // A course's own folder may be spelled in any case (a home folder /home/Alice/...).
  Game g;
  std::filesystem::create_directories(g.dir.Path() / "Courses" / "Mine");
  g.WritePicture("Courses/Mine/map.bmp");
  g.gw->SetBG("Courses/Mine/MAP", 0, 0);
  EXPECT_TRUE(g.gw->BGActive());
  EXPECT_EQ(g.gw->BGName(), "Courses/Mine/map");
  g.gw->DrawBG();
  EXPECT_EQ(g.Frame(), g.Expected(0, 0));
  EXPECT_FALSE(g.gw->Halted());
  EXPECT_TRUE(g.backend->boxes.empty());
}

TEST(PutMap, FillsOnlyTheSlotItNamesAndIgnoresOthers) {
  Game g;
  auto cells = std::make_unique<TTileMap>();
  cells->fill(4);
  g.gw->PutMap(-1, *cells);
  EXPECT_TRUE(AllCells(g.Slot(-1), 4));
  EXPECT_EQ(g.gw->MapCell(200, 7), 4);
  for (int slot = 0; slot <= 3; ++slot) EXPECT_TRUE(AllCells(g.Slot(slot), 0)) << slot;
  cells->fill(9);
  g.gw->PutMap(4, *cells);
  g.gw->PutMap(-2, *cells);
  EXPECT_TRUE(AllCells(g.Slot(-1), 4));
}

TEST(SetBG, AnEmptyNameTurnsTheBackgroundOffAndFramesAreClearedAgain) {
  Game g;
  g.WritePicture();
  g.gw->SetBG("map", 0, 0);
  g.gw->DrawBG();
  EXPECT_EQ(g.Frame(), g.Expected(0, 0));

  g.gw->SetBG("", 0, 0);
  EXPECT_FALSE(g.gw->BGActive());
  EXPECT_EQ(g.gw->BGName(), "");
  EXPECT_EQ(g.gw->BGImage().TileBuf, nullptr);
  g.gw->DrawBG();
  const auto frame = g.Frame();
  const TColor colour = g.gw->color();
  const std::uint8_t clear =
      g.gw->PalHandle()->NearestIndex(ColorRed(colour), ColorGreen(colour), ColorBlue(colour));
  EXPECT_EQ(std::count(frame.begin(), frame.end(), clear), 360 * 360);
  EXPECT_FALSE(g.gw->Halted());
}

TEST(SetBG, AnotherNameReplacesThePictureAndAMissingOneHalts) {
  Game g;
  g.WritePicture();
  g.dir.Write("other.bmp", EncodeBmp8(MakePicture(64, 32, TilePattern)));
  g.gw->SetBG("map", 0, 0);
  g.gw->SetBG("OTHER", 0, 0);
  EXPECT_EQ(g.gw->BGName(), "other");
  EXPECT_EQ(g.gw->BGImage().TileCount(), 2);

  g.gw->SetBG("Gone", 0, 0);
  EXPECT_TRUE(g.gw->Halted());
  EXPECT_FALSE(g.gw->BGActive());
  EXPECT_EQ(g.gw->BGName(), "");
  EXPECT_EQ(g.gw->BGImage().TileBuf, nullptr);
  ASSERT_EQ(g.backend->boxes.size(), 1u);
  EXPECT_EQ(g.backend->boxes[0].text, "BGファイルを見つけることが出来ませんでした\r\ngone" + kStop);
}

TEST(DrawBG, DrawsSlotMinus1AtTheScrollAndWrapsIt) {
  Game g;
  g.WritePicture();
  g.gw->LoadMap(-1, g.WriteMap("m.map", [](int i) { return (i * 7 + i / 256) % 6; }));
  g.gw->SetBG("map", 0, 0);
  g.gw->SetBG("map", -96, 8192 + 40);
  g.gw->DrawBG();
  const auto frame = g.Frame();
  EXPECT_EQ(frame, g.Expected(8096, 40));
  EXPECT_NE(frame, g.Expected(0, 0));
  EXPECT_FALSE(g.gw->Halted());
}

// The presentation is told that the picture moved when the frame it is given was drawn with the
// background at another scroll than the frame before it, and only then.
TEST(DrawBG, ThePresentedFrameSaysWhetherTheBackgroundMoved) {
  Game g;
  g.WritePicture();
  g.gw->LoadMap(-1, g.WriteMap("m.map", [](int i) { return i % 6; }));
  g.gw->SetBG("map", 0, 0);
  g.gw->EnsureSurface();
  const struct {
    const char* what;
    bool background;
    int x, y;
    bool moved;
  } frames[] = {
      {"the first frame", true, 0, 0, false},         {"at the same place", true, 0, 0, false},
      {"scrolled across", true, 3, 0, true},          {"scrolled down", true, 3, 1, true},
      {"standing still", true, 3, 1, false},          {"the background off", false, 3, 1, false},
      {"the background on again", true, 9, 9, false},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.what);
    // The call that loads the picture again keeps the scroll it had; the next one sets it.
    for (int call = 0; call < 2; ++call) g.gw->SetBG(f.background ? "map" : "", f.x, f.y);
    g.gw->DrawBG();
    g.gw->PresentFrame();
    ASSERT_FALSE(g.backend->presents.empty());
    EXPECT_EQ(g.backend->presents.back().moved, f.moved);
  }
}

TEST(DrawBG, AnInvalidCellHaltsAfterTheOtherBlocksAreDrawn) {
  Game g;
  g.WritePicture();
  g.gw->LoadMap(-1, g.WriteMap("m.map", [](int i) { return i == MapIndex(3, 2) ? 6 : 1; }));
  g.gw->SetBG("map", 0, 0);
  g.gw->DrawBG();
  EXPECT_TRUE(g.gw->Halted());
  ASSERT_EQ(g.backend->boxes.size(), 1u);
  EXPECT_EQ(g.backend->boxes[0].text, "BGのマップデータに不正な値が存在します。" + kStop);
  EXPECT_EQ(g.gw->OffscreenFrame().Pixels()[0], g.gw->BGImage().TileTop[1024]);  // tile 1 at (0, 0)
}

// A picture file that is damaged (cut short, no size in its header, not one whole tile) leaves
// cells without tiles: the box names the picture, not the map. A whole picture too small for
// the map is the map's fault, as above.
TEST(DrawBG, CellsBeyondADamagedPictureNameThePictureFile) {
  const std::vector<std::uint8_t> whole = EncodeBmp8(MakePicture(96, 64, TilePattern));
  const auto cut = [&](std::size_t bytes) {
    return std::vector<std::uint8_t>(whole.begin(), whole.begin() + bytes);
  };
  auto zero_width = whole;
  zero_width[18] = zero_width[19] = zero_width[20] = zero_width[21] = 0;
  const std::string picture_box = "BGファイルの絵が壊れています\r\nmap.bmp" + kStop;
  const std::string map_box = "BGのマップデータに不正な値が存在します。" + kStop;
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
    std::string box;
  } cases[] = {
      {"empty file", {}, picture_box},
      {"headers only", cut(1078), picture_box},
      {"half its rows", cut(1078 + 96 * 32), picture_box},
      {"one row short", cut(whole.size() - 96), picture_box},
      {"zero width", zero_width, picture_box},
      {"16 x 16", EncodeBmp8(MakePicture(16, 16, TilePattern)), picture_box},
      {"whole, six tiles", whole, map_box},
  };
  for (const auto& c : cases) {
    Game g;
    g.dir.Write("map.bmp", c.file);
    g.gw->LoadMap(-1, g.WriteMap("m.map", [](int i) { return i % 7; }));
    g.gw->SetBG("MAP", 0, 0);
    g.gw->DrawBG();
    EXPECT_TRUE(g.gw->Halted()) << c.what;
    ASSERT_EQ(g.backend->boxes.size(), 1u) << c.what;
    EXPECT_EQ(g.backend->boxes[0].text, c.box) << c.what;
  }
}

TEST(DrawBG, RunsInTheFrameLoopBetweenPresentations) {
  Game g;
  g.WritePicture();
  g.gw->LoadMap(-1, g.WriteMap("m.map", [](int i) { return i % 6; }));
  int frames = 0;
  g.gw->On_2_TitleJob = [&](TObject*) {
    g.gw->SetBG("map", 40, 50);
    if (++frames == 3) g.gw->StartTitle();
  };
  g.gw->RunPhase();  // selects the title job
  g.gw->FrameTick();
  ASSERT_EQ(frames, 3);
  // The third frame presents what the second composed: the course at the scroll set then.
  ASSERT_FALSE(g.backend->presents.empty());
  EXPECT_EQ(g.backend->presents.back().pixels, g.Expected(40, 50));
}
