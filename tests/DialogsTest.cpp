// The version and readme dialogs: their settings, the icon, and the readme text.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "app/GameFiles.h"
#include "app/IconFile.h"
#include "app/ProgramIcon.h"
#include "app/Resources.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "platform/fake/FakeBackend.h"
#include "tests/CurrentDir.h"
#include "tests/ShippedData.h"
#include "tests/SkipAsRoot.h"
#include "tests/TempDir.h"

namespace {

TEST(ProgramIcon, IsThirtyTwoSquareInSixteenColoursWithATransparentCorner) {
  const TIcon icon = LoadProgramIcon();
  ASSERT_EQ(icon.Width, 32);
  ASSERT_EQ(icon.Height, 32);
  EXPECT_EQ(icon.Colours.size(), 16u);
  EXPECT_EQ(icon.Opaque[0], 0);             // the corner outside the badge
  // Pixels lie row by row, 32 to a row, so this is row 16, column 16.
  EXPECT_EQ(icon.Opaque[16 * 32 + 16], 1);  // the car in the middle
  // Row 20, column 13. The pixel holds an index into the colours, so the check covers both the
  // pixel data and the palette.
  const PaletteEntry car = icon.Colours[icon.Pixels[20 * 32 + 13]];
  EXPECT_EQ(car, (PaletteEntry{255, 0, 0, 0}));
}

TEST(IconFile, RefusesDamagedFilesWithoutReadingPastThem) {
  const EmbeddedFile* file = FindResource("Velmorta.ico");
  ASSERT_NE(file, nullptr);
  const std::vector<std::uint8_t> good(file->data, file->data + file->size);
  TIcon icon;
  // A marker no real parse of this icon would leave, used below to see that a refused file does
  // not change the target.
  icon.Width = 7;
  // The cuts fall before any data, inside the 6-byte file header, inside the image header that
  // starts at byte 22, and just before the last byte.
  for (std::size_t cut : {std::size_t{0}, std::size_t{5}, std::size_t{30}, good.size() - 1}) {
    EXPECT_FALSE(ParseIcon(good.data(), cut, icon)) << cut;
  }
  std::vector<std::uint8_t> bad = good;
  // The image offset takes bytes 12 to 15 of the entry that follows the 6-byte header. 0xFF in its
  // third byte adds 0xFF0000, more than 16 million.
  bad[6 + 14] = 0xFF;  // image offset far beyond the file
  EXPECT_FALSE(ParseIcon(bad.data(), bad.size(), icon));
  // Starting again from the intact bytes leaves one fault in each case, so a refusal can be put
  // down to that fault.
  bad = good;
  // The image header follows the 6-byte file header and one 16-byte entry, and its bit depth is 14
  // bytes in.
  bad[22 + 14] = 24;  // 24 bits per pixel
  EXPECT_FALSE(ParseIcon(bad.data(), bad.size(), icon));
  EXPECT_EQ(icon.Width, 7);  // untouched by every refusal
  EXPECT_TRUE(ParseIcon(good.data(), good.size(), icon));
}

// The fake comes first, so the application and the dialogs built later find it in place. The
// folder belongs to the fixture and therefore outlives a CurrentDir inside a test, which has left
// it before it is removed.
class DialogTest : public ::testing::Test {
 protected:
  ScopedFakeBackend fake;
  TApplication application;
  TempDir dir;
};

TEST_F(DialogTest, AboutBoxAsStored) {
  TAboutBox box(&application);
  EXPECT_EQ(box.Caption, "Velmortaのﾊﾞｰｼﾞｮﾝ情報");
  EXPECT_EQ(box.ClientWidth, 216);
  EXPECT_EQ(box.ClientHeight, 69);
  EXPECT_EQ(box.Position, TPosition::poScreenCenter);
  EXPECT_EQ(box.ProductName->Caption, "Velmorta var0.35");
  // The edges are left, top, right and bottom, so the image is 33 pixels each way. The picture has
  // only 32, and Stretch makes it fill the area.
  EXPECT_EQ(box.ProgramIcon->RectInForm(), (TRect{8, 8, 41, 41}));
  EXPECT_TRUE(box.ProgramIcon->Stretch);
  EXPECT_EQ(box.ProgramIcon->Picture.Width, 32);
  EXPECT_EQ(box.OKButton->RectInForm(), (TRect{72, 44, 154, 65}));
  EXPECT_TRUE(box.OKButton->Default);
  box.OKButton->Click();
  EXPECT_EQ(box.ModalResult, mrOk);
}

TEST_F(DialogTest, ReadmeLinesFollowTheInitialEmptyLine) {
  // "最高ﾀｲﾑ" in Shift-JIS, CR LF line ends, a last line without one, an empty line between.
  dir.Write("Readme.txt", {'A', '\r', '\n', 0x8D, 0xC5, 0x8D, 0x82, 0xC0, 0xB2, 0xD1, '\r', '\n',
                           '\r', '\n', 'e', 'n', 'd'});
  // The dialog looks for Readme.txt in the current directory while it is being constructed, so the
  // change of folder has to come first.
  CurrentDir here(dir.path());
  TOKBottomDlg1 dialog(&application);
  // The first entry is there before anything is read. The empty line in the file is kept, and the
  // last line counts although no line end follows it.
  EXPECT_EQ(dialog.RichEdit1->Lines, (std::vector<std::string>{"", "A", "最高ﾀｲﾑ", "", "end"}));
  EXPECT_TRUE(fake->boxes.empty());
  EXPECT_EQ(dialog.Caption, "VelmortaのReadme");
  EXPECT_TRUE(dialog.RichEdit1->ReadOnly);
  EXPECT_EQ(dialog.OKBtn->RectInForm(), (TRect{231, 332, 306, 357}));
}

TEST_F(DialogTest, EmptyReadmeLeavesOnlyTheInitialLine) {
  dir.Write("Readme.txt", {});
  CurrentDir here(dir.path());
  TOKBottomDlg1 dialog(&application);
  EXPECT_EQ(dialog.RichEdit1->Lines, (std::vector<std::string>{""}));
}

TEST_F(DialogTest, MissingReadmeIsReportedAndTheDialogStillWorks) {
  CurrentDir here(dir.path());
  TOKBottomDlg1 dialog(&application);
  // Exactly one box: the failure is reported once, and the constructor still finishes.
  ASSERT_EQ(fake->boxes.size(), 1u);
  EXPECT_EQ(fake->boxes[0].type, TMsgDlgType::mtError);
  EXPECT_EQ(fake->boxes[0].text,
            "ファイル \"Readme.txt\" を開けません。\r\nファイルが見つかりません。");
  EXPECT_EQ(dialog.RichEdit1->Lines, (std::vector<std::string>{""}));
  EXPECT_EQ(dialog.ShowModal(), mrOk);
}

// What may stand in the readme's place: each is reported at once, none is waited for, and a
// readme beyond the bound shows its lines up to it before the error.
TEST_F(DialogTest, AReadmeThatIsNoFileOrTooLongIsReportedWithItsLinesSoFar) {
  CurrentDir here(dir.path());
  const auto open_error = [](const std::string& reason) {
    return "ファイル \"Readme.txt\" を開けません。\r\n" + reason;
  };
  const std::string not_regular =
      "通常のファイルではありません（FIFO やデバイスは読み書きしません）。";
  // Each case creates its own kind of Readme.txt in the current directory. Waiting on a FIFO
  // without a writer, or reading /dev/zero to its end, would hang the test. A count of 1 means
  // that only the initial line is there.
  const struct {
    std::function<void()> make;
    std::string error;
    std::size_t lines;
  } cases[] = {
      {[] { ASSERT_EQ(mkfifo("Readme.txt", 0644), 0); }, open_error(not_regular), 1},
      {[] { std::filesystem::create_symlink("/dev/zero", "Readme.txt"); }, open_error(not_regular),
       1},
      {[] { std::filesystem::create_directory("Readme.txt"); },
       open_error("同じ名前のフォルダーがあります。"), 1},
      {[] {
         // 5 MiB of short lines, then a line that crosses the 4 MiB bound.
         std::string text;
         while (text.size() < (std::size_t{4} << 20) - 10) text += "0123456789\r\n";
         // Each line has 12 bytes, and the loop stops at 349525 lines, or 4194300 bytes. The run
         // of x then crosses the bound of 4194304 after 4 bytes, so it is not shown. The initial
         // line makes the count 349526.
         WriteFile("Readme.txt", text + std::string(std::size_t{1} << 20, 'x'));
       },
       "ファイル \"Readme.txt\" を読み込めません。\r\nファイルが大きすぎます。", 349525 + 1},
  };
  for (const auto& c : cases) {
    // The previous case may have left a FIFO, a link or a folder. remove_all deletes each of them,
    // takes the link and not its target, and accepts that nothing is there on the first pass.
    std::filesystem::remove_all("Readme.txt");
    // Without this the boxes of earlier cases would be counted again.
    fake->boxes.clear();
    c.make();
    TOKBottomDlg1 dialog(&application);
    ASSERT_EQ(fake->boxes.size(), 1u);
    EXPECT_EQ(fake->boxes[0].text, c.error);
    EXPECT_EQ(dialog.RichEdit1->Lines.size(), c.lines);
  }
}

TEST_F(DialogTest, AReadmeThatMayNotBeReadIsSaidSoWithoutAdviceOnWriteProtection) {
  SKIP_AS_ROOT("root may read any file");
  CurrentDir here(dir.path());
  WriteFile("Readme.txt", "A\r\n");
  // Mode 0 takes the read permission from the owner too, so the file exists but cannot be opened.
  ASSERT_EQ(::chmod("Readme.txt", 0), 0);
  TOKBottomDlg1 dialog(&application);
  ASSERT_EQ(fake->boxes.size(), 1u);
  EXPECT_EQ(fake->boxes[0].text,
            "ファイル \"Readme.txt\" を開けません。\r\n"
            "アクセスが拒否されました（読み取りの権限がありません）。");
}

}  // namespace

namespace {
TEST(GameData, ReadmeIsCleanShiftJisWithCrLfLines) {
  ScopedFakeBackend fake;
  TApplication application;
  CurrentDir here(ShippedData());
  TOKBottomDlg1 dialog(&application);
  EXPECT_TRUE(fake->boxes.empty());
  // Stops the test when the readme was not loaded. The loop below would otherwise have almost
  // nothing to check, and Lines[1] might not exist.
  ASSERT_GT(dialog.RichEdit1->Lines.size(), 20u);
  for (const std::string& line : dialog.RichEdit1->Lines) {
    // These three bytes are U+FFFD in UTF-8, the character that marks input which could not be
    // decoded.
    EXPECT_EQ(line.find("\xEF\xBF\xBD"), std::string::npos) << line;
    // A carriage return left inside a line would mean that it was not part of a CR LF pair.
    EXPECT_EQ(line.find('\r'), std::string::npos) << line;
  }
  // Index 1 is the first line of the file, because the initial empty line has index 0.
  EXPECT_EQ(dialog.RichEdit1->Lines[1], "■ Velmorta（ヴェルモルタ） var0.35");
}

// The readme tells the player where the record and the INI file are, for a portable folder and
// for an installed game, as the program chooses them for a home folder written "~".
TEST(GameData, ReadmeSaysWhereTheRecordAndTheIniFileAre) {
  ScopedFakeBackend fake;
  TApplication application;
  CurrentDir here(ShippedData());
  TOKBottomDlg1 dialog(&application);
  std::string text;
  // The lines are joined so that each phrase can be searched for in one text. A phrase must still
  // stand within a single line to be found.
  for (const std::string& line : dialog.RichEdit1->Lines) text += line + "\n";
  LocationFacts facts;
  facts.ExecutablePath = "/opt/velmorta/bin/velmorta";
  // With the home folder given as "~", the chosen paths come out in the form the readme prints,
  // whoever runs the test.
  facts.Home = "~";
  facts.CurrentFolderHoldsData = true;
  const FileLocations portable = ChooseFileLocations(facts, GameFolders());
  // The same facts serve both choices, so the first flag has to be cleared before the installed
  // folder is marked as the one holding the data.
  facts.CurrentFolderHoldsData = false;
  facts.InstalledFolderHoldsData = true;
  const FileLocations installed = ChooseFileLocations(facts, GameFolders());
  ASSERT_EQ(portable.RecordFolder, "");
  for (const std::string& said :
       {portable.IniFile, installed.RecordFolder + "/", installed.IniFile,
        std::string("BestTime.dat と BestRun.dat はそのフォルダー"),
        std::string("velmorta.ini はプログラムと同じフォルダー"), std::string("$XDG_DATA_HOME"),
        std::string("$XDG_CONFIG_HOME"), std::string("velmorta --help")}) {
    EXPECT_NE(text.find(said), std::string::npos) << said;
  }
}
}  // namespace
