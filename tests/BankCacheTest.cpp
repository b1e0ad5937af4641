// The bank cache of the game window: lookups by name in any letter case, loading on first use,
// release requests and their messages, and the limits of the cache.
#include "tests/CharTestSupport.h"

namespace {

using BankCacheTest = CharWindowTest;

// "n<i>", appended to a string rather than added to a literal: GCC 12 warns falsely (restrict)
// about a literal plus a temporary string in optimized builds.
std::string BankName(int i) {
  std::string name = "n";
  name += std::to_string(i);
  return name;
}

const Picture8& Dot() {
  static const Picture8 dot = Picture({"..a."});  // one pixel, anchored on itself
  return dot;
}

TEST_F(BankCacheTest, NamesInAnyCaseShareOneBankAndCachedPutsReadNoFile) {
  const std::string base = Bank("title", {Dot()});
  gw->PutChar(dir / "Title", 1, 0, 0);
  ASSERT_EQ(gw->BankCount(), 1);
  EXPECT_EQ(gw->BankName(0), base);

  std::filesystem::remove(base + "001.bmp");
  gw->PutChar(dir / "TITLE", 1, 1, 0);
  gw->PutBlendChar(dir / "title", 1, 2, 0, 50);
  EXPECT_TRUE(fake->boxes.empty());
  EXPECT_FALSE(gw->Halted());
  EXPECT_EQ(gw->BankCount(), 1);
  ASSERT_EQ(Queued().size(), 3u);
  for (const TGW::TDrawCmd& cmd : Queued()) EXPECT_EQ(cmd.Bank, gw->CachedBank(0));
}

// On a palette device the frame palette is the system palette's order, not the generated one:
// a picture converted before the frame exists would come out in the wrong colours.
TEST(BankCache, FirstPutBuildsTheFrameBeforeConverting) {
  ScopedFakeBackend fake;
  fake->UsePaletteDevice(true);
  TempDir dir;
  TGW gw(nullptr);
  gw.SetDizLevel(0);
  ASSERT_TRUE(WriteBmp8(dir / "early001.bmp", Picture({"..x."})));
  gw.PutChar(dir / "early", 1, 0, 0);
  EXPECT_TRUE(gw.SurfaceReady());
  ASSERT_EQ(gw.BankCount(), 1);
  gw.DrawObjects();
  const PaletteEntry drawn = gw.PalEntries()[gw.OffscreenFrame().Pixels()[0]];
  EXPECT_NE(gw.OffscreenFrame().Pixels()[0], 85);
  EXPECT_EQ(drawn, TGW::GeneratedColour(85));
}

TEST_F(BankCacheTest, MissingFirstFileMessagesDependOnTheCommandKind) {
  gw->PutChar(dir / "Car", 1, 0, 0);
  gw->PutBlendChar(dir / "Car", 1, 0, 0, 100);
  const std::string car = dir / "car001.bmp";
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"ファイルを見つけることが出来ません\r\n" + car +
                                                   "\r\n          <停止します>",
                                               "ファイルを見つけることが出来ません\r\n" + car}));
  EXPECT_TRUE(gw->Halted());
  EXPECT_EQ(gw->BankCount(), 0);
  EXPECT_EQ(gw->QueuedCount(), 0);
}

// Bare names, as the game uses them, are relative to the current folder.
class InFolder {
 public:
  explicit InFolder(const std::string& path) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~InFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST_F(BankCacheTest, OnlyALongerNameEndingInMemfreeIsAReleaseRequest) {
  Bank("_memfree", {Dot()});
  Bank("car", {Dot()});
  const InFolder in_dir(dir / "");
  gw->PutChar("_MEMFREE", 1, 0, 0);  // an ordinary bank: _memfree001.bmp
  gw->PutChar("Car", 1, 0, 0);
  ASSERT_EQ(gw->BankCount(), 2);
  gw->DrawObjects();
  gw->PutChar("Car_MEMFREE", 1, 0, 0);
  EXPECT_TRUE(fake->boxes.empty());
  ASSERT_EQ(gw->BankCount(), 1);
  EXPECT_EQ(gw->BankName(0), "_memfree");
  gw->PutChar("car_memfree", 1, 0, 0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "キャッシュされていないデータを開放しようとしました。\r\n          "
                         "<停止します>\r\ncar"}));
}

TEST_F(BankCacheTest, ReleaseKeepsTheOthersInOrderAndAReleasedBankLoadsAfresh) {
  const std::string a = Bank("a", {Dot()});
  const std::string b = Bank("b", {Dot()});
  const std::string c = Bank("c", {Dot(), Dot()});
  for (const std::string& name : {a, b, c}) gw->PutChar(name, 1, 0, 0);
  gw->DrawObjects();
  const TCharBank* bank_c = gw->CachedBank(2);

  gw->PutChar(dir / "B_MemFree", 5, 99, 99);  // number and position are ignored
  EXPECT_TRUE(fake->boxes.empty());
  EXPECT_EQ(gw->QueuedCount(), 0);
  ASSERT_EQ(gw->BankCount(), 2);
  EXPECT_EQ(gw->BankName(0), a);
  EXPECT_EQ(gw->BankName(1), c);
  EXPECT_EQ(gw->CachedBank(1), bank_c);
  gw->PutChar(c, 2, 0, 0);
  ASSERT_EQ(Queued().size(), 1u);
  EXPECT_EQ(Queued()[0].Bank, bank_c);

  // The files changed meanwhile: the fresh load sees two characters.
  Bank("b", {Dot(), Dot()});
  gw->PutChar(b, 2, 0, 0);
  EXPECT_TRUE(fake->boxes.empty());
  ASSERT_EQ(gw->BankCount(), 3);
  EXPECT_EQ(gw->BankName(2), b);
  EXPECT_EQ(gw->CachedBank(2)->CharCount, 2);
}

TEST_F(BankCacheTest, ReleaseOfAnUncachedNameHalts) {
  gw->PutChar(Bank("kept", {Dot()}), 1, 0, 0);
  gw->PutBlendChar(dir / "ghost_memfree", 1, 0, 0, 0);
  EXPECT_EQ(
      Boxes(),
      (std::vector<std::string>{"キャッシュされていないデータを開放しようとしました。\r\n          "
                                "<停止します>\r\n" +
                                (dir / "ghost")}));
  EXPECT_TRUE(gw->Halted());
  EXPECT_EQ(gw->BankCount(), 1);
}

TEST_F(BankCacheTest, BankReleasedAfterAPutIsStillDrawnInThatFrameAndFreedAfterIt) {
  const std::string car = Bank("car", {Picture({"....", ".xx.", ".xx."})});
  gw->PutChar(car, 1, 5, 5);
  gw->PutChar(car + "_memfree", 1, 0, 0);
  EXPECT_EQ(gw->BankCount(), 0);
  EXPECT_EQ(gw->RetiredBankCount(), 1);

  gw->DrawObjects();  // the sanitizer build sees any read of freed memory here
  EXPECT_EQ(Pixel(4, 5), 85);
  EXPECT_EQ(Pixel(5, 6), 85);
  EXPECT_EQ(gw->RetiredBankCount(), 0);
  EXPECT_TRUE(fake->boxes.empty());

  // With no command referring to it, a released bank goes at once.
  gw->PutChar(car, 1, 5, 5);
  gw->DrawObjects();
  gw->PutChar(car + "_memfree", 1, 0, 0);
  EXPECT_EQ(gw->RetiredBankCount(), 0);
}

TEST_F(BankCacheTest, FullCacheRefusesAFurtherNameWithAMessage) {
  const std::string first = Bank("n0", {Dot()});
  for (int i = 1; i <= TGW::MaxBanks; ++i) {
    std::filesystem::create_hard_link(first + "001.bmp", dir / (BankName(i) + "001.bmp"));
  }
  for (int i = 0; i < TGW::MaxBanks; ++i) gw->PutChar(dir / BankName(i), 1, 0, 0);
  ASSERT_TRUE(fake->boxes.empty());
  EXPECT_EQ(gw->BankCount(), TGW::MaxBanks);
  gw->DrawObjects();

  const std::string extra = dir / "n1025";
  gw->PutChar(extra, 1, 0, 0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "キャラクタデータが多すぎてキャッシュできません (最大1025種類)\r\n" +
                         extra + "001.bmp\r\n          <停止します>"}));
  EXPECT_TRUE(gw->Halted());
  EXPECT_EQ(gw->BankCount(), TGW::MaxBanks);
  EXPECT_EQ(gw->QueuedCount(), 0);

  // Cached names still work, and a release makes room.
  gw->PutChar(dir / "n7", 1, 0, 0);
  gw->PutChar(dir / "n7_memfree", 1, 0, 0);
  gw->PutChar(extra, 1, 0, 0);
  EXPECT_EQ(fake->boxes.size(), 1u);
  EXPECT_EQ(gw->BankName(TGW::MaxBanks - 1), extra);
}

}  // namespace
