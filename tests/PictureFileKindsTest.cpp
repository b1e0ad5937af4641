// The picture and map loaders on what a damaged data folder may hold in a file's place: the
// design's messages where it has them, otherwise one message naming the file and the reason,
// and never a wait for a FIFO.
#include <sys/stat.h>

#include "engine/TfoBG.h"
#include "tests/CharTestSupport.h"
#include "tests/SkipAsRoot.h"

namespace {

using PictureFileKinds = CharWindowTest;

const std::string kFolder = "同じ名前のフォルダーがあります。";
const std::string kNotRegular =
    "通常のファイルではありません（FIFO やデバイスは読み書きしません）。";
// Ends the message of a load that halts; other messages are expected without it.
const std::string kStop = "\r\n          <停止します>";
// A file that may not be read is no matter of write protection.
const std::string kMayNotBeRead = "アクセスが拒否されました（読み取りの権限がありません）。";

std::string CannotRead(const std::string& file, const std::string& reason) {
  return "ファイル \"" + file + "\" を読み込めません。\r\n" + reason;
}

// Puts something other than an ordinary file at `path`.
void MakeKind(const std::string& kind, const std::string& path) {
  if (kind == "folder") std::filesystem::create_directory(path);
  if (kind == "fifo") {
    // On failure ASSERT_EQ leaves only this helper, not the test that called it.
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  }
  // Making a device node takes root's rights, a link to one does not. Reading /dev/zero never
  // reaches an end, so a loader that took it for a file would find no last byte.
  if (kind == "device") std::filesystem::create_symlink("/dev/zero", path);
}

// The link to /dev/zero is expected to be judged by what it leads to, so it shares the FIFO's
// reason.
const struct {
  const char* kind;
  const std::string& reason;
} kKinds[] = {{"folder", kFolder}, {"fifo", kNotRegular}, {"device", kNotRegular}};

TEST_F(PictureFileKinds, ACharacterFileThatIsNoFileHaltsWithWhatItIs) {
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.kind);
    // A new TGW and an empty list of boxes for each kind, so that the halt and messages of one
    // round cannot pass for those of the next.
    gw = std::make_unique<TGW>(nullptr);
    fake->boxes.clear();
    // PutChar is given the name without number and ending: character 1 of the bank "fifo" is the
    // file fifo001.bmp.
    const std::string first = dir / (std::string(k.kind) + "001.bmp");
    MakeKind(k.kind, first);
    gw->PutChar(dir / k.kind, 1, 0, 0);
    gw->PutBlendChar(dir / k.kind, 1, 0, 0, 50);
    EXPECT_TRUE(gw->Halted());
    EXPECT_EQ(gw->BankCount(), 0);
    // Two calls, two boxes: the first has the stop line, the second gives the same reason without
    // it.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{CannotRead(first, k.reason) + kStop,
                                                 CannotRead(first, k.reason)}));
  }
}

TEST_F(PictureFileKinds, ALaterCharacterFileThatIsNoFileEndsTheBankAndIsSaidOnce) {
  const std::string bank = Bank("car", {Picture({"a"}), Picture({".b"})});
  // The bank's two pictures are 001 and 002, so the FIFO stands where the third would be. It ends
  // the bank at a CharCount of 2 without a halt, and the second PutChar must not report it again.
  MakeKind("fifo", bank + "003.bmp");
  gw->PutChar(bank, 2, 0, 0);
  gw->PutChar(bank, 1, 0, 0);
  ASSERT_EQ(gw->BankCount(), 1);
  EXPECT_EQ(gw->CachedBank(0)->CharCount, 2);
  EXPECT_FALSE(gw->Halted());
  EXPECT_EQ(Boxes(), (std::vector<std::string>{CannotRead(bank + "003.bmp", kNotRegular)}));
}

TEST_F(PictureFileKinds, ATruncatedCharacterFileIsSaidOnceAndKeepsWhatItHas) {
  std::vector<std::uint8_t> bytes = EncodeBmp8(Picture({"bbbb", "bbbb", "aaaa", "a..a"}));
  const std::size_t whole = bytes.size();
  // The picture has four rows of four pixels, one byte each. Eight bytes less leave two rows,
  // which is the BoxHeight checked below.
  bytes.resize(whole - 8);
  dir.Write("cut001.bmp", bytes);
  // A header that claims no picture this loader takes is no I/O error: silent, as designed.
  std::vector<std::uint8_t> odd = EncodeBmp8(Picture({"ab"}));
  // Bytes 18 to 21 of a BMP hold the width, lowest byte first, so a width of 2 becomes 0x7F0000FF.
  odd[18] = 0xFF, odd[21] = 0x7F;
  dir.Write("cut002.bmp", odd);
  gw->PutChar(dir / "cut", 1, 5, 5);
  gw->PutChar(dir / "cut", 2, 5, 5);
  gw->PutChar(dir / "cut", 1, 5, 5);
  ASSERT_EQ(gw->BankCount(), 1);
  // Both damaged files keep their numbers in the bank; neither ends it.
  ASSERT_EQ(gw->CachedBank(0)->CharCount, 2);
  EXPECT_EQ(TImageRecord(gw->CachedBank(0)->Chars[0]).BoxHeight, 2);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{CannotRead(
                         dir / "cut001.bmp",
                         "ファイルが短すぎます（" + std::to_string(whole) + " バイト必要なところ " +
                             std::to_string(whole - 8) + " バイトしかありません）。")}));
}

TEST_F(PictureFileKinds, AnUnreadableCharacterFileIsSaidOnce) {
  SKIP_AS_ROOT("root may read any file");
  const std::string bank = Bank("car", {Picture({"a"}), Picture({"b"})});
  chmod((bank + "002.bmp").c_str(), 0);
  gw->PutChar(bank, 1, 0, 0);
  gw->PutChar(bank, 2, 0, 0);
  ASSERT_EQ(gw->BankCount(), 1);
  // Unlike the FIFO at 003 above, a file without read permission does not end the bank: it is
  // counted as the second character.
  EXPECT_EQ(gw->CachedBank(0)->CharCount, 2);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{CannotRead(bank + "002.bmp", kMayNotBeRead)}));
}

TEST_F(PictureFileKinds, ABackgroundPictureThatIsNoFileIsSaidToBeWhatItIs) {
  const TLogPalette palette(gw->PalEntries(), 256);
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.kind);
    const std::string file = dir / (std::string(k.kind) + ".bmp");
    MakeKind(k.kind, file);
    TfoBG bg;
    // LoadBmp hands its message back as a string, and the stop line is not part of it.
    EXPECT_EQ(bg.LoadBmp(file, palette, 0), CannotRead(file, k.reason));
    EXPECT_EQ(bg.TileCount(), 0);
  }
}

TEST_F(PictureFileKinds, AnUnreadableCourseIsNoInvalidMapButAnUnreadableFile) {
  SKIP_AS_ROOT("root may read any file");
  ASSERT_TRUE(WriteBmp8(dir / "course.bmp", Picture({"ab"})));
  chmod((dir / "course.bmp").c_str(), 0);
  WriteFile(dir / "course.map", "\x80");
  chmod((dir / "course.map").c_str(), 0);
  gw->LoadMap(-1, dir / "course.map");
  EXPECT_EQ(Boxes(),
            (std::vector<std::string>{CannotRead(dir / "course.map", kMayNotBeRead) + kStop}));
  fake->boxes.clear();
  // Starts again with a TGW that has not halted, so that the halt checked below comes from SetBG.
  gw = std::make_unique<TGW>(nullptr);
  gw->SetBG(dir / "course", 0, 0);
  EXPECT_TRUE(gw->Halted());
  EXPECT_FALSE(gw->BGActive());
  // SetBG takes the course's name without an ending. Picture and map are both unreadable here, yet
  // one box is expected, and it names the picture.
  EXPECT_EQ(Boxes(),
            (std::vector<std::string>{CannotRead(dir / "course.bmp", kMayNotBeRead) + kStop}));
}

TEST_F(PictureFileKinds, ACourseMapThatIsNoFileHaltsWithWhatItIs) {
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.kind);
    gw = std::make_unique<TGW>(nullptr);
    fake->boxes.clear();
    const std::string file = dir / (std::string(k.kind) + ".map");
    MakeKind(k.kind, file);
    gw->LoadMap(-1, file);
    EXPECT_TRUE(gw->Halted());
    // The map's reason is the same as a picture's for each kind, and here every kind halts.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{CannotRead(file, k.reason) + kStop}));
  }
}

}  // namespace
