// The title, the ending, the record they keep in "BestTime.dat", the menu commands and the menu
// states through the phases.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/LocalFiles.h"
#include "app/Unit1.h"
#include "tests/GameFixture.h"
#include "tests/RecordBytes.h"

namespace {

using Bytes = std::vector<unsigned char>;

class TitleEndingTest : public GameFixture {
 protected:
  using Put = std::tuple<std::string, int, int, int>;  // bank, character, x, y

  // What the frame queued at the game's draw level, then drained as the frame tick does.
  std::vector<Put> DrainPuts() {
    std::vector<Put> puts;
    TGW& gw = *form->GW1;
    gw.ForEachQueued(128, [&](const TGW::TDrawCmd& cmd) {
      std::string bank = "?";
      for (int i = 0; i < gw.BankCount(); ++i) {
        if (gw.CachedBank(i) == cmd.Bank) bank = gw.BankName(i);
      }
      puts.emplace_back(bank, cmd.CharNo, cmd.X, cmd.Y);
    });
    gw.DrawObjects();
    return puts;
  }
  void TitleInit() { form->GW1_1_TitleInit(form->GW1); }
  void TitleFrame() { form->GW1_2_TitleJob(form->GW1); }
  void EndingFrame() { form->GW1_6_EndingJob(form->GW1); }
  void Finish(int min, int sec, int cent) {
    form->Race.Time.Min = min;
    form->Race.Time.Sec = sec;
    form->Race.Time.Cent = cent;
    form->Race.LapsLeft = 0;
  }
  // The phase a change asked for, taken at the next timer event.
  int PendingPhase() const { return form->GW1->PhaseChangePending() ? form->GW1->Phase() : -1; }
};

TEST(RecordCaption, HundredthsAlwaysShowTwoDigits) {
  EXPECT_EQ(RecordCaption({1, 2, 5}), "Velmorta - 最高ﾀｲﾑ 1分2.05秒");
  EXPECT_EQ(RecordCaption({1, 2, 15}), "Velmorta - 最高ﾀｲﾑ 1分2.15秒");
  EXPECT_EQ(RecordCaption({59, 59, 99}), "Velmorta - 最高ﾀｲﾑ 59分59.99秒");
  EXPECT_EQ(RecordCaption({0, 0, 0}), "Velmorta - 最高ﾀｲﾑ 0分0.00秒");
  EXPECT_EQ(RecordCaption({125, 7, 10}), "Velmorta - 最高ﾀｲﾑ 125分7.10秒");
}

TEST_F(TitleEndingTest, TitleSetupResetsTheRaceReadsTheRecordAndSwitchesTheMenu) {
  dir.Write("BestTime.dat", RecordBytes(1, 2, 3));
  form->Race.Speed = 9;
  form->Race.TopSpeed = 12;
  form->Race.Direction = 5;
  form->Race.CheckPoint = 1;
  form->Race.LapsLeft = 2;
  form->Race.Time.Min = 4;
  form->Race.Time.Cent = 7;
  form->StartCount = 7;
  form->Timer1->SetEnabled(true);
  form->Race.PosX = 1234;
  form->R1->SetEnabled(true);
  form->TimDef->SetEnabled(false);
  TitleInit();
  EXPECT_EQ(form->Race.Speed, 0);
  EXPECT_EQ(form->Race.Direction, 1);
  EXPECT_EQ(form->Race.CheckPoint, 0);
  EXPECT_EQ(form->Race.LapsLeft, 0);
  EXPECT_EQ(form->Race.Time.Min, 0);
  EXPECT_EQ(form->Race.Time.Cent, 0);
  EXPECT_EQ(form->StartCount.load(), 0);
  EXPECT_FALSE(form->Timer1->Enabled());  // a retired start sequence stops here
  EXPECT_EQ(form->Race.TopSpeed, 12);     // kept from race to race
  EXPECT_EQ(form->Race.PosX, 1234);
  EXPECT_TRUE(form->TimDef->Enabled());
  EXPECT_FALSE(form->R1->Enabled());
  EXPECT_TRUE(form->Help1->Enabled());
  EXPECT_EQ(form->MinStr, "0");
  EXPECT_EQ(form->CentStr, "00");
  ASSERT_FALSE(fake->texts.empty());
  EXPECT_EQ(fake->texts.back().text, "残り 0 周");
  EXPECT_EQ(form->Record.Min, 1);
  EXPECT_EQ(form->Record.Sec, 2);
  EXPECT_EQ(form->Record.Cent, 3);
  EXPECT_EQ(form->GetCaption(), "Velmorta - 最高ﾀｲﾑ 1分2.03秒");
  EXPECT_TRUE(fake->boxes.empty());
}

TEST_F(TitleEndingTest, UnreadableRecordIsReportedAndTheTitleGoesOn) {
  const struct {
    const char* what;
    std::function<void(TempDir&)> damage;
    const char* message_part;
  } cases[] = {
      {"missing", [](TempDir& d) { std::filesystem::remove(d / "BestTime.dat"); },
       "ファイル \"BestTime.dat\" を開けません。\r\nファイルが見つかりません。"},
      {"short",
       [](TempDir& d) {
         d.Write("BestTime.dat", {1, 0, 0, 0, 2});
       },
       "ファイル \"BestTime.dat\" を読み込めません。"},
  };
  for (const auto& c : cases) {
    c.damage(dir);
    fake->boxes.clear();
    form->SetCaption("Velmorta - 最高ﾀｲﾑ 3分0.00秒");
    form->Record.Min = 3;
    form->Record.Sec = 0;
    form->Record.Cent = 0;
    TitleInit();
    ASSERT_EQ(fake->boxes.size(), 1u) << c.what;
    EXPECT_EQ(fake->boxes[0].type, TMsgDlgType::mtError);
    EXPECT_NE(fake->boxes[0].text.find(c.message_part), std::string::npos) << fake->boxes[0].text;
    EXPECT_EQ(form->GetCaption(), "Velmorta - 最高ﾀｲﾑ 3分0.00秒") << c.what;
    EXPECT_EQ(form->Record.Min, 3) << c.what;
    // The title still runs.
    TitleFrame();
    EXPECT_EQ(DrainPuts(), (std::vector<Put>{{"title", 1, 180, 192}})) << c.what;
  }
}

TEST_F(TitleEndingTest, TitleFramesShowThePictureSayCarOnceAndStartOnButtonOne) {
  TitleInit();
  TitleFrame();
  TitleFrame();
  EXPECT_EQ(PlayedNames(), (std::vector<std::string>{"Car"}));
  EXPECT_EQ(DrainPuts(), (std::vector<Put>{{"title", 1, 180, 192}, {"title", 1, 180, 192}}));
  EXPECT_EQ(PendingPhase(), -1);
  fake->SetKey('Z', true);
  TitleFrame();
  EXPECT_EQ(PendingPhase(), 3);
  fake->SetKey('Z', false);
  TitleFrame();  // the flag stays set until the next title setup
  EXPECT_EQ(form->StartFlag, 1);
}

TEST_F(TitleEndingTest, ButtonOneHeldIntoTheTitleStartsTheRaceAtOnce) {
  fake->SetKey(vk::Space, true);
  TitleInit();
  TitleFrame();
  EXPECT_EQ(PendingPhase(), 3);
}

TEST_F(TitleEndingTest, InEnglishTheTitleAndTheEndingShowTheEnglishPictures) {
  struct Japanese {
    ~Japanese() { ChooseLocalFiles(Language::Japanese); }
  } afterwards;
  ChooseLocalFiles(Language::English);
  TitleInit();
  TitleFrame();
  EXPECT_EQ(DrainPuts(), (std::vector<Put>{{"en/title", 1, 180, 192}}));
  Finish(1, 2, 3);
  EndingFrame();
  EXPECT_EQ(DrainPuts(), (std::vector<Put>{{"en/tim", 1, 192, 180}}));
  TitleInit();  // reads the record 1:02.03 just set
  Finish(1, 2, 4);
  EndingFrame();
  EXPECT_EQ(DrainPuts(), (std::vector<Put>{{"en/tim", 2, 180, 192}}));
}

TEST_F(TitleEndingTest, AnEqualTimeIsNoRecord) {
  TitleInit();  // 59:59.99 from the run folder's file
  Finish(59, 59, 99);
  EndingFrame();
  EXPECT_EQ(form->NewRecord, 0);
  EXPECT_EQ(DrainPuts(), (std::vector<Put>{{"tim", 2, 180, 192}}));
  EXPECT_EQ(dir.Read("BestTime.dat"), kResetBytes);
  EXPECT_EQ(form->GetCaption(), RecordCaption({59, 59, 99}));
}

TEST_F(TitleEndingTest, ABetterTimeBecomesTheRecordOnTheFirstEndingFrame) {
  const struct {
    int min, sec, cent;
    bool record;
  } cases[] = {{59, 59, 98, true},
               {59, 58, 99, true},
               {58, 99, 99, true},
               {60, 0, 0, false},
               {59, 59, 99, false}};
  for (const auto& c : cases) {
    dir.Write("BestTime.dat", kResetBytes);
    TitleInit();
    Finish(c.min, c.sec, c.cent);
    EndingFrame();
    EXPECT_EQ(form->NewRecord, c.record ? 1 : 0) << c.min << ":" << c.sec << "." << c.cent;
    const Bytes expected = c.record ? RecordBytes(c.min, c.sec, c.cent) : kResetBytes;
    EXPECT_EQ(dir.Read("BestTime.dat"), expected) << c.min << ":" << c.sec << "." << c.cent;
    DrainPuts();
  }
  dir.Write("BestTime.dat", kResetBytes);
  TitleInit();
  Finish(1, 2, 5);
  EndingFrame();
  EXPECT_EQ(form->GetCaption(), "Velmorta - 最高ﾀｲﾑ 1分2.05秒");
  // The record's caption stands twelve pixels right of and above the other one.
  EXPECT_EQ(DrainPuts(), (std::vector<Put>{{"tim", 1, 192, 180}}));
  // Later frames of the same ending show it again without writing the same bytes again.
  dir.Write("BestTime.dat", {9});
  EndingFrame();
  EXPECT_EQ(DrainPuts(), (std::vector<Put>{{"tim", 1, 192, 180}}));
  EXPECT_EQ(dir.Read("BestTime.dat"), Bytes{9});
  // The next ending writes its own record.
  TitleInit();
  EXPECT_EQ(fake->boxes.size(), 1u);  // the damaged file, reported by the title
  Finish(0, 50, 0);
  EndingFrame();
  EXPECT_EQ(dir.Read("BestTime.dat"), RecordBytes(0, 50, 0));
}

// A second copy of the game stored a better time while this one raced against the record it
// read at its title: that time stays, the caption shows it, and this ending is no record.
TEST_F(TitleEndingTest, ABetterTimeStoredMeanwhileByAnotherCopyStaysAndIsShown) {
  dir.Write("BestTime.dat", kResetBytes);
  TitleInit();
  dir.Write("BestTime.dat", RecordBytes(0, 40, 5));
  Finish(1, 0, 0);
  for (int frame = 0; frame < 2; ++frame) {
    EndingFrame();
    EXPECT_EQ(DrainPuts(), (std::vector<Put>{{"tim", 2, 180, 192}})) << frame;
    EXPECT_EQ(form->GetCaption(), "Velmorta - 最高ﾀｲﾑ 0分40.05秒") << frame;
  }
  EXPECT_EQ(form->NewRecord, 0);
  EXPECT_EQ(dir.Read("BestTime.dat"), RecordBytes(0, 40, 5));
  EXPECT_TRUE(fake->boxes.empty());
}

// Another copy stored meanwhile the very time this race ends with: a tie, so no record.
// Neither file is written, the ending shows the no-record picture, and the next title shows the
// record the file holds.
TEST_F(TitleEndingTest, ATieWithARecordStoredMeanwhileByAnotherCopyIsNoRecord) {
  dir.Write("BestTime.dat", kResetBytes);
  TitleInit();
  dir.Write("BestTime.dat", RecordBytes(1, 6, 24));
  const auto written = std::filesystem::last_write_time(dir / "BestTime.dat");
  Finish(1, 6, 24);
  for (int frame = 0; frame < 2; ++frame) {
    EndingFrame();
    EXPECT_EQ(DrainPuts(), (std::vector<Put>{{"tim", 2, 180, 192}})) << frame;
  }
  EXPECT_EQ(form->NewRecord, 0);
  EXPECT_EQ(std::filesystem::last_write_time(dir / "BestTime.dat"), written);
  EXPECT_FALSE(std::filesystem::exists(dir / "BestRun.dat"));
  EXPECT_TRUE(fake->boxes.empty());
  // A better one stored while this copy shows its ending is the caption at the next title.
  dir.Write("BestTime.dat", RecordBytes(1, 5, 0));
  TitleInit();
  EXPECT_EQ(form->GetCaption(), "Velmorta - 最高ﾀｲﾑ 1分5.00秒");
}

// A record without any write permission bit fails at the title already, for every user (root
// could write it anyway, but the refusal is the same for all), and the ending does not replace it.
TEST_F(TitleEndingTest, AWriteProtectedRecordIsRefusedAtTheTitleForEveryUser) {
  dir.Write("BestTime.dat", RecordBytes(1, 2, 3));
  std::filesystem::permissions(dir / "BestTime.dat", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
  form->SetCaption("Velmorta - 最高ﾀｲﾑ 3分0.00秒");
  TitleInit();
  ASSERT_EQ(fake->boxes.size(), 1u);
  EXPECT_EQ(fake->boxes[0].text,
            "ファイル \"BestTime.dat\" を開けません。\r\n"
            "アクセスが拒否されました（書き込み禁止になっていないか確かめてください）。");
  EXPECT_EQ(form->GetCaption(), "Velmorta - 最高ﾀｲﾑ 3分0.00秒");
  Finish(1, 0, 0);
  EndingFrame();
  ASSERT_EQ(fake->boxes.size(), 2u);
  EXPECT_EQ(fake->boxes[1].text,
            "ファイル \"BestTime.dat\" に書き込めません。\r\n"
            "アクセスが拒否されました（書き込み禁止になっていないか確かめてください）。");
  EXPECT_EQ(dir.Read("BestTime.dat"), RecordBytes(1, 2, 3));
}

// A folder under the temporary file's name costs no record; where the record cannot be made at
// all, the box names what is in the way.
TEST_F(TitleEndingTest, AFolderUnderTheTemporaryNameCostsNoRecord) {
  TitleInit();
  std::filesystem::create_directory(dir / "BestTime.dat.tmp");
  Finish(1, 0, 0);
  EndingFrame();
  EXPECT_EQ(dir.Read("BestTime.dat"), RecordBytes(1, 0, 0));
  EXPECT_TRUE(fake->boxes.empty());

  TitleInit();
  std::filesystem::remove(dir / "BestTime.dat");
  std::filesystem::create_directory(dir / "BestTime.dat.tmp2");
  Finish(0, 59, 0);
  EndingFrame();
  ASSERT_EQ(fake->boxes.size(), 1u);
  EXPECT_EQ(fake->boxes[0].text,
            "ファイル \"BestTime.dat\" に書き込めません。\r\n"
            "一時ファイル \"BestTime.dat.tmp\" を作れません。"
            "同じ名前のフォルダーがあります。");
}

TEST_F(TitleEndingTest, ButtonOneHeldIntoTheEndingStoresTheRecordAndLeavesAtOnce) {
  TitleInit();
  Finish(1, 0, 0);
  fake->SetKey('Z', true);
  EndingFrame();
  EXPECT_EQ(dir.Read("BestTime.dat"), RecordBytes(1, 0, 0));
  EXPECT_EQ(PendingPhase(), 1);
}

TEST_F(TitleEndingTest, AnUnwritableRecordIsReportedOnceAndTheEndingGoesOn) {
  TitleInit();
  std::filesystem::remove(dir / "BestTime.dat");
  std::filesystem::create_directory(dir / "BestTime.dat");
  Finish(1, 0, 0);
  for (int i = 0; i < 3; ++i) {
    EndingFrame();
    EXPECT_EQ(DrainPuts(), (std::vector<Put>{{"tim", 1, 192, 180}}));
  }
  ASSERT_EQ(fake->boxes.size(), 1u);
  EXPECT_NE(fake->boxes[0].text.find("\"BestTime.dat\" に書き込めません"), std::string::npos);
  EXPECT_EQ(form->GetCaption(), "Velmorta - 最高ﾀｲﾑ 1分0.00秒");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "BestTime.dat"));
}

TEST_F(TitleEndingTest, ResetAskedAndAnsweredYesWritesTheResetTime) {
  dir.Write("BestTime.dat", RecordBytes(1, 2, 3));
  TitleInit();
  form->TimDef->Click();
  ASSERT_EQ(fake->boxes.size(), 1u);
  EXPECT_EQ(fake->boxes[0].text, "本当に初期化しますか？");
  EXPECT_EQ(fake->boxes[0].caption, "確認");
  EXPECT_EQ(fake->boxes[0].type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(fake->boxes[0].buttons, mbYes | mbNo);
  EXPECT_EQ(dir.Read("BestTime.dat"), kResetBytes);
  EXPECT_EQ(form->GetCaption(), "Velmorta - 最高ﾀｲﾑ 59分59.99秒");
}

TEST_F(TitleEndingTest, ResetDeclinedLeavesTheFileButSetsTheCaption) {
  dir.Write("BestTime.dat", RecordBytes(1, 2, 3));
  TitleInit();
  form->SetCaption("something else");
  fake->box_answer = mrNo;
  form->TimDef->Click();
  EXPECT_EQ(dir.Read("BestTime.dat"), RecordBytes(1, 2, 3));
  EXPECT_EQ(form->GetCaption(), "Velmorta - 最高ﾀｲﾑ 1分2.03秒");
}

TEST_F(TitleEndingTest, ResetThatCannotWriteIsReportedAndLosesNothing) {
  TitleInit();
  std::filesystem::remove(dir / "BestTime.dat");
  std::filesystem::create_directory(dir / "BestTime.dat");
  form->TimDef->Click();  // the menu's handler reports what the command raised
  ASSERT_EQ(fake->boxes.size(), 2u);
  EXPECT_EQ(fake->boxes[1].type, TMsgDlgType::mtError);
  EXPECT_NE(fake->boxes[1].text.find("に書き込めません"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "BestTime.dat"));
}

TEST_F(TitleEndingTest, MenuStatesFollowThePhasesAndRetireReturnsToTheTitle) {
  auto state = [this] {
    return std::make_tuple(form->R1->Enabled(), form->TimDef->Enabled(), form->Help1->Enabled(),
                           form->About2->Enabled());
  };
  EXPECT_EQ(state(), std::make_tuple(false, true, true, true));  // at program start
  TitleInit();
  EXPECT_EQ(state(), std::make_tuple(false, true, true, true));
  form->GW1_3_MainInit(form->GW1);
  EXPECT_EQ(state(), std::make_tuple(true, false, true, true));
  form->R1->Click();
  EXPECT_EQ(PendingPhase(), 1);
  Finish(1, 0, 0);
  EndingFrame();  // the ending keeps the race's menu
  EXPECT_EQ(state(), std::make_tuple(true, false, true, true));
  form->GW1->StartMain();  // another change pending: the retire must replace it
  form->R1->Click();       // retire from the ending
  EXPECT_EQ(PendingPhase(), 1);
  // A disabled item does nothing.
  TitleInit();
  form->GW1->StartMain();
  form->R1->Click();
  EXPECT_EQ(PendingPhase(), 3);
}

TEST_F(TitleEndingTest, ReadmeAndVersionCommandsShowFreshModalDialogs) {
  std::vector<std::string> shown;
  fake->while_modal = [&](TForm& dialog) { shown.push_back(dialog.GetCaption()); };
  const std::size_t windows = fake->windows.size();
  form->Help1->Click();
  form->About2->Click();
  form->Help1->Click();
  EXPECT_EQ(shown, (std::vector<std::string>{"VelmortaのReadme", "Velmortaのﾊﾞｰｼﾞｮﾝ情報",
                                             "VelmortaのReadme"}));
  EXPECT_EQ(fake->windows.size(), windows);  // each was freed when it closed
  EXPECT_TRUE(fake->boxes.empty());
}

}  // namespace
