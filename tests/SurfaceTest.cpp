// The off-screen frame: the generated palette, Quantise, the blend tables, both kinds of
// display, clearing and the presentation of the previous frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <tuple>

#include "engine/TGameB.h"
#include "platform/fake/FakeBackend.h"
#include "platform/fake/SimulatedPaletteDevice.h"
#include "platform/forms/Forms.h"

namespace {

class SurfaceTest : public ::testing::Test {
 protected:
  SurfaceTest() : form(new TForm(nullptr)), gw(new TGW(form)) {
    form->SetColor(clBlack);
    gw->SetParent(form);
    gw->SetScrnWidth(360);
    gw->SetScrnHeight(360);
  }
  ~SurfaceTest() override { delete form; }

  ScopedFakeBackend fake;
  TForm* form;
  TGW* gw;
};

TEST_F(SurfaceTest, GeneratedPaletteHasDistinctColoursAndTheFourSystemGreys) {
  std::set<std::tuple<int, int, int>> seen;
  for (int i = 0; i < 256; ++i) {
    const PaletteEntry e = TGW::GeneratedColour(i);
    seen.insert({e.red, e.green, e.blue});
  }
  EXPECT_EQ(seen.size(), 256u);
  EXPECT_EQ(TGW::GeneratedColour(0), (PaletteEntry{0, 0, 0, 0}));
  EXPECT_EQ(TGW::GeneratedColour(106), (PaletteEntry{160, 160, 164, 0}));
  EXPECT_EQ(TGW::GeneratedColour(213), (PaletteEntry{128, 128, 128, 0}));
  EXPECT_EQ(TGW::GeneratedColour(234), (PaletteEntry{192, 192, 192, 0}));
  EXPECT_EQ(TGW::GeneratedColour(255), (PaletteEntry{255, 255, 255, 0}));
  // 71: red level 3, green level 1, blue level 0, step 1.
  EXPECT_EQ(TGW::GeneratedColour(71), (PaletteEntry{223, 95, 31, 0}));
}

TEST_F(SurfaceTest, TrueColourDisplayUsesTheGeneratedPaletteUnchanged) {
  gw->EnsureSurface();
  ASSERT_NE(gw->PalHandle(), nullptr);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(gw->ColorRemap()[i], i);
    EXPECT_EQ(gw->PalEntries()[i], TGW::GeneratedColour(i));
    EXPECT_EQ(gw->PalHandle()->Entry(i), TGW::GeneratedColour(i));
  }
  const Frame& frame = gw->OffscreenFrame();
  EXPECT_EQ(frame.Width(), 360);
  EXPECT_EQ(frame.Height(), 360);
  // The control is black: the frame is cleared to index 0.
  gw->ClearFrame();
  EXPECT_EQ(std::count(frame.Pixels(), frame.Pixels() + 360 * 360, 0), 360 * 360);
}

TEST_F(SurfaceTest, ClearIndexIsNearestToTheControlColour) {
  gw->set_color(RGBColor(250, 250, 250));
  gw->EnsureSurface();
  gw->set_color(clBlack);  // later changes of the colour are not followed
  gw->ClearFrame();
  EXPECT_EQ(gw->OffscreenFrame().Pixels()[0], 255);
  EXPECT_EQ(gw->OffscreenFrame().Pixels()[360 * 360 - 1], 255);
}

TEST_F(SurfaceTest, QuantiseExamples) {
  gw->EnsureSurface();
  EXPECT_EQ(gw->Quantise(255, 255, 255), 255);
  EXPECT_EQ(gw->Quantise(0, 0, 0), 0);
  EXPECT_EQ(gw->Quantise(15, 15, 15), 0);
  EXPECT_EQ(gw->Quantise(200, 100, 40), 71);
  EXPECT_EQ(gw->Quantise(160, 160, 164), 170);
  EXPECT_EQ(gw->Quantise(128, 128, 128), 42);
  EXPECT_EQ(gw->Quantise(192, 192, 192), 63);
}

TEST_F(SurfaceTest, BlendTablesAreAlignedSymmetricAndKeepIdentities) {
  gw->EnsureSurface();
  ASSERT_NE(gw->BlendTables(), nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(gw->BlendTables()) % 65536, 0u);
  const std::uint8_t* additive = gw->BlendTables();
  const std::uint8_t* darken = gw->BlendTables() + 65536;
  const std::uint8_t* average = gw->BlendTables() + 2 * 65536;
  for (int c = 0; c < 256; ++c) {
    if (c == 106 || c == 213 || c == 234) continue;
    EXPECT_EQ(additive[0 * 256 + c], c) << c;
    EXPECT_EQ(darken[255 * 256 + c], c) << c;
    EXPECT_EQ(average[c * 256 + c], c) << c;
  }
  EXPECT_EQ(average[106 * 256 + 106], 170);
  EXPECT_EQ(average[213 * 256 + 213], 42);
  EXPECT_EQ(average[234 * 256 + 234], 63);
  for (int t = 0; t < 3; ++t) {
    const std::uint8_t* table = gw->BlendTables() + t * 65536;
    for (int a = 0; a < 256; a += 7) {
      for (int b = 0; b < 256; b += 3) {
        ASSERT_EQ(table[a * 256 + b], table[b * 256 + a]) << t << " " << a << " " << b;
      }
    }
  }
  // Colour 21 is (79, 79, 79): added to itself (158, 158, 158), which quantises to level 2
  // with the low part 30 over one threshold: 2 + 8 + 32 + 64 = 106.
  EXPECT_EQ(additive[21 * 256 + 21], 106);
  // Darkening white (255) with colour 5 (79, 79, 15) keeps colour 5; average of black and white
  // is (127, 127, 127), the generated colour of number 213: 21 plus 64 for each threshold.
  EXPECT_EQ(darken[255 * 256 + 5], 5);
  EXPECT_EQ(average[0 * 256 + 255], gw->Quantise(127, 127, 127));
  EXPECT_EQ(gw->Quantise(127, 127, 127), 213);
}

TEST_F(SurfaceTest, PaletteDeviceCopiesTheRealizedSystemPalette) {
  fake->UsePaletteDevice(true);
  gw->EnsureSurface();
  auto& device = static_cast<SimulatedPaletteDevice&>(fake->Display());
  EXPECT_EQ(device.SystemPaletteUse(), SYSPAL_STATIC);
  PaletteEntry system[256];
  device.GetSystemPaletteEntries(system);
  ASSERT_NE(gw->PalHandle(), nullptr);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(gw->PalEntries()[i].red, system[i].red) << i;
    EXPECT_EQ(gw->PalEntries()[i].green, system[i].green) << i;
    EXPECT_EQ(gw->PalEntries()[i].blue, system[i].blue) << i;
    // The middle entries may not collapse; the ten static colours at each end may.
    const bool middle = i >= 10 && i <= 245;
    EXPECT_EQ(gw->PalHandle()->Entry(i).flags, middle ? PC_NOCOLLAPSE : 0) << i;
  }
  // The static colours stay where the device keeps them; index 0 is black, 255 white.
  EXPECT_EQ(gw->PalEntries()[0], (PaletteEntry{0, 0, 0, 0}));
  EXPECT_EQ(gw->PalEntries()[255], (PaletteEntry{255, 255, 255, 0}));
  EXPECT_EQ(gw->ColorRemap()[0], 0);
  EXPECT_EQ(gw->ColorRemap()[255], 255);
  // Each engine colour maps to the nearest entry of what the device really holds.
  int remapped = 0;
  for (int i = 0; i < 256; ++i) {
    const PaletteEntry c = TGW::GeneratedColour(i);
    EXPECT_EQ(gw->ColorRemap()[i], gw->PalHandle()->NearestIndex(c.red, c.green, c.blue)) << i;
    if (gw->ColorRemap()[i] != i) ++remapped;
  }
  EXPECT_GT(remapped, 0);
  const int realized = device.RealizeCount();
  gw->PresentFrame();
  EXPECT_EQ(device.RealizeCount(), realized + 1);  // realized again for every presentation
}

TEST_F(SurfaceTest, PaletteCreationFailureHaltsWithItsMessageAndGoesOn) {
  fake->fail_palette_creation = true;
  gw->EnsureSurface();
  EXPECT_TRUE(gw->Halted());
  ASSERT_EQ(fake->boxes.size(), 1u);
  EXPECT_EQ(fake->boxes[0].text, "パレットを作成できませんでした。 \r\n再起動してください\r\n");
  EXPECT_EQ(gw->PalHandle(), nullptr);
  EXPECT_NE(gw->OffscreenFrame().Pixels(), nullptr);
  EXPECT_NE(gw->BlendTables(), nullptr);
}

TEST_F(SurfaceTest, FramesPresentWhatThePreviousFrameComposed) {
  gw->set_color(clWhite);
  int frames = 0;
  gw->On_2_TitleJob = [&](TObject*) {
    if (++frames == 3) gw->Fatal("stop");
  };
  fake->keep_all_presents = true;
  gw->FrameTimer().OnTimer(nullptr);
  gw->FrameTimer().OnTimer(nullptr);
  ASSERT_EQ(fake->presents.size(), 3u);
  // The first presentation shows the frame as created, before anything was drawn into it.
  EXPECT_EQ(fake->presents[0].pixels[0], 0);
  EXPECT_EQ(fake->presents[1].pixels[0], 255);
  EXPECT_EQ(fake->presents[1].pixels.back(), 255);
  const auto& p = fake->presents[1];
  EXPECT_EQ(p.width, 360);
  EXPECT_EQ(p.height, 360);
  EXPECT_EQ(p.control, gw);
  EXPECT_EQ(p.colours[255], (PaletteEntry{255, 255, 255, 0}));
}

TEST_F(SurfaceTest, StretchTargetIsTheControlArea) {
  form->Width = 384;
  gw->Left = 0;
  gw->Top = 32;
  gw->Width = 384;
  gw->Height = 360;
  gw->EnsureSurface();
  gw->PresentFrame();
  ASSERT_EQ(fake->presents.size(), 1u);
  EXPECT_EQ(fake->presents[0].dst, (TRect{0, 32, 384, 392}));
  EXPECT_EQ(fake->presents[0].width, 360);
}

TEST_F(SurfaceTest, ShrunkScreenKeepsTheBuiltClipRectangle) {
  gw->EnsureSurface();
  gw->SetScrnWidth(200);
  gw->SetScrnHeight(100);
  EXPECT_EQ(gw->OffscreenFrame().Width(), 360);
  EXPECT_EQ(gw->OffscreenFrame().Height(), 360);
  gw->ClearFrame();  // fills the rows shown and stays inside the frame
  gw->PresentFrame();
  EXPECT_EQ(fake->presents[0].width, 200);
  EXPECT_EQ(fake->presents[0].height, 100);
}

// The extremes neither overflow nor get pixels.
TEST_F(SurfaceTest, ExtremeScreenSizesBuildASurfaceWithoutPixels) {
  const struct {
    int width, height;
  } cases[] = {{360, std::numeric_limits<int>::min()},
               {std::numeric_limits<int>::max(), 1},
               {4, std::numeric_limits<int>::max()}};
  for (const auto& c : cases) {
    TGW window(nullptr);
    window.SetScrnWidth(c.width);
    window.SetScrnHeight(c.height);
    window.EnsureSurface();
    EXPECT_EQ(window.OffscreenFrame().Pixels(), nullptr) << c.width << " x " << c.height;
    window.ClearFrame();
    window.PresentFrame();
  }
  EXPECT_EQ(fake->present_count, 0);
}

TEST_F(SurfaceTest, FrameWithoutPositiveSizeGetsNoPixelsAndDrawsNothing) {
  TGW window(nullptr);
  window.SetScrnWidth(0);
  window.EnsureSurface();
  EXPECT_EQ(window.OffscreenFrame().Pixels(), nullptr);
  window.ClearFrame();
  window.PresentFrame();
  EXPECT_EQ(fake->present_count, 0);
}

}  // namespace
