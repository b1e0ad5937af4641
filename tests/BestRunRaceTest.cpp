// The best run in the game: whole races on the real course, steered by the test driver, are
// recorded and kept in "BestRun.dat"; the next race shows that run as a ghost car one draw level
// below the player's, frame for frame, and the split times against it on the strip.
#include <gtest/gtest.h>

#include "tests/RaceRecording.h"

namespace {

TEST_F(BestRunRaceTest, AWholeRaceIsRecordedAndReadBackAsDriven) {
  ASSERT_FALSE(std::filesystem::exists(dir / "BestRun.dat"));
  const Race race = DriveRace();
  ASSERT_EQ(form->NewRecord, 1);
  ASSERT_TRUE(std::filesystem::exists(dir / "BestRun.dat"));
  BestRun run;
  ASSERT_EQ(ReadBestRunFor(dir / "BestRun.dat", RealCourseHash(), Record(), run),
            RunFileProblem::None);
  EXPECT_EQ(run.Time, Record());
  EXPECT_EQ(Hundredths(run.Time), static_cast<std::int64_t>(race.frames.size()));
  EXPECT_EQ(run.Splits, race.splits);
  EXPECT_TRUE(run.Frames == race.frames);
  EXPECT_FALSE(std::filesystem::exists(dir / "BestRun.dat.tmp"));
  // With no best run to race against there was neither ghost nor split.
  for (const auto& ghosts : race.ghosts) ASSERT_TRUE(ghosts.empty());
  EXPECT_TRUE(race.split_texts.empty());
  EXPECT_TRUE(fake->boxes.empty());
}

TEST_F(BestRunRaceTest, TheNextRacesShowTheGhostFrameForFrameAndTheSplits) {
  const std::string blanks(10, ' ');
  // The driver waits twenty hundredths at the start, then drives as always.
  const Race slow = DriveRace(20);
  ASSERT_EQ(form->NewRecord, 1);

  // Not waiting, the same drive is twenty hundredths ahead at every split and beats the
  // record; the ghost follows where the slow run was, and the new run replaces it.
  const Race fast = DriveRace();
  ASSERT_EQ(fast.frames.size() + 20, slow.frames.size());
  ExpectGhostsOf(slow, fast);
  EXPECT_EQ(Changes(fast.split_texts),
            (std::vector<std::string>{"-0.20", blanks, "-0.20", blanks, "-0.20", blanks, "-0.20",
                                      blanks, "-0.20", blanks, "-0.20"}));
  ASSERT_EQ(form->NewRecord, 1);
  BestRun run;
  ASSERT_EQ(ReadBestRunFor(dir / "BestRun.dat", RealCourseHash(), Record(), run),
            RunFileProblem::None);
  EXPECT_TRUE(run.Frames == fast.frames);
  const auto fast_file = dir.Read("BestRun.dat");

  // Waiting again: the ghost runs ahead, each split is behind, and once the best run has
  // ended, twenty frames before this one, the ghost is gone. No record, the file stays.
  const Race late = DriveRace(20);
  ExpectGhostsOf(fast, late);
  for (std::size_t k = fast.frames.size(); k < late.frames.size(); ++k) {
    EXPECT_TRUE(late.ghosts[k].empty());
  }
  int apart = 0;
  for (const auto& ghosts : late.ghosts) apart += !ghosts.empty() && ghosts[0].x != 180;
  EXPECT_GT(apart, 1000);  // seen elsewhere than under the car for most of the race
  EXPECT_EQ(Changes(late.split_texts),
            (std::vector<std::string>{"+0.20", blanks, "+0.20", blanks, "+0.20", blanks, "+0.20",
                                      blanks, "+0.20", blanks, "+0.20"}));
  EXPECT_EQ(form->NewRecord, 0);
  EXPECT_EQ(dir.Read("BestRun.dat"), fast_file);

  // Driven the same way as the best run: the ghost lies under the car with the car's own
  // heading, and every split is level.
  const Race same = DriveRace();
  ASSERT_EQ(same.frames.size(), fast.frames.size());
  for (std::size_t k = 0; k < same.frames.size(); ++k) {
    ASSERT_EQ(same.ghosts[k], (std::vector<Ghost>{{same.frames[k].Direction, 180, 192}})) << k;
  }
  EXPECT_EQ(Changes(same.split_texts).front(), "±0.00");
  EXPECT_TRUE(fake->boxes.empty());
}

TEST_F(BestRunRaceTest, SwitchesTurnTheGhostAndTheSplitsOff) {
  const struct {
    const char* ini;
    bool no_ghost;
    bool ghost, splits;
  } cases[] = {
      {"", false, true, true},
      {"[Options]\nGhost=1\nSplits=1\n", false, true, true},
      {"[Options]\nGhost=0\n", false, false, true},
      {"[Options]\nSplits=0\n", false, true, false},
      {"[options]\nghost = 0\nsplits=0\n", false, false, false},
      {"", true, false, true},
      {"[Other]\nGhost=0\n", false, true, true},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.ini) + (c.no_ghost ? "--no-ghost" : "");
    WriteFile(dir / "velmorta.ini", c.ini);
    UseStartOptions(ParseCommandLine(c.no_ghost ? std::vector<std::string>{"--no-ghost"}
                                                : std::vector<std::string>{})
                        .Line);
    StartAgainst(OneSecondRun());
    const Race race = HoldRight(60);
    int ghosts = 0;
    for (std::size_t k = 0; k < race.frames.size(); ++k) {
      if (race.ghosts[k].empty()) continue;
      ++ghosts;
      EXPECT_EQ(race.ghosts[k], (std::vector<Ghost>{{1, 180 + 128 + int(k) - race.frames[k].X,
                                                     192 - 96 - race.frames[k].Y}}))
          << what << " frame " << k;
    }
    EXPECT_EQ(ghosts, c.ghost ? 60 : 0) << what;
    ASSERT_GT(race.splits[0], 10) << what;
    if (c.splits) {
      ASSERT_FALSE(race.split_texts.empty()) << what;
      EXPECT_EQ(race.split_texts[0], "+0." + std::to_string(race.splits[0] - 10)) << what;
    } else {
      EXPECT_TRUE(race.split_texts.empty()) << what;
    }
  }
}

// No run yet is the normal state before a first record and goes unsaid; a run file that is
// there but cannot be used is said in one line.
TEST_F(BestRunRaceTest, NoRunFileOrAnUnusableOneMeansNoGhostAndOnlyTheUnusableOneIsSaid) {
  const struct {
    const char* what;
    void (*spoil)(BestRun&);
    bool write_run;
    const char* reason;  // nullptr: nothing is said
  } cases[] = {
      {"missing", [](BestRun&) {}, false, nullptr},
      {"damaged", [](BestRun& r) { r.Frames[3].Direction = 0; }, true, "inconsistent"},
      {"other time",
       [](BestRun& r) {
         r.Time.Cent = 1;
         r.Frames.push_back({});
       },
       true, "inconsistent"},
  };
  for (const auto& c : cases) {
    BestRun run = OneSecondRun();
    c.spoil(run);
    std::filesystem::remove(dir / "BestRun.dat");
    testing::internal::CaptureStderr();
    StartAgainst(run, c.write_run);
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.reason) {
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
      EXPECT_NE(said.find("BestRun.dat: "), std::string::npos) << said;
      EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    } else {
      EXPECT_EQ(said, "") << c.what;
    }
    const Race race = HoldRight(60);
    for (const auto& ghosts : race.ghosts) EXPECT_TRUE(ghosts.empty()) << c.what;
    EXPECT_TRUE(race.split_texts.empty()) << c.what;
  }

  // Valid in itself, but of other course files or of another record than this one.
  StartAgainst(OneSecondRun());
  const auto valid = dir.Read("BestRun.dat");
  const struct {
    const char* what;
    std::vector<unsigned char> record;
    const char* map;
    const char* reason;
  } foreign[] = {
      {"other course", RecordBytes(0, 1, 0), "Corce1.map", "other course files"},
      {"other record", RecordBytes(0, 0, 99), nullptr, "not the record"},
  };
  for (const auto& f : foreign) {
    dir.Write("BestTime.dat", f.record);
    form->GW1_1_TitleInit(form->GW1);
    form->MapFile = f.map ? f.map : dir / "test.map";
    testing::internal::CaptureStderr();
    form->GW1_3_MainInit(form->GW1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(f.reason), std::string::npos) << f.what << ": " << said;
    EXPECT_FALSE(form->BestValid) << f.what;
    EXPECT_EQ(dir.Read("BestRun.dat"), valid);  // left as it is
  }
  EXPECT_TRUE(fake->boxes.empty());
  EXPECT_FALSE(form->GW1->Halted());
}

TEST_F(BestRunRaceTest, ASplitShowsForThreeSecondsThenBlanksOnBlackCoverIt) {
  StartAgainst(OneSecondRun());
  const std::size_t before = fake->texts.size();
  HoldRight(250);
  std::vector<FakeBackend::Text> split;
  for (std::size_t i = before; i < fake->texts.size(); ++i) {
    if (fake->texts[i].x == kSplitX) split.push_back(fake->texts[i]);
  }
  ASSERT_EQ(split.size(), 181u);
  for (std::size_t i = 0; i < 180; ++i) {
    EXPECT_EQ(split[i].text, split[0].text);
    EXPECT_EQ(split[i].y, 8);
    EXPECT_EQ(split[i].brush, clWhite);  // the HUD's own text: red bold on white
    EXPECT_EQ(split[i].font.Color, clRed);
    EXPECT_TRUE(split[i].font.Bold);
  }
  EXPECT_EQ(split[180].text, std::string(10, ' '));
  EXPECT_EQ(split[180].brush, clBlack);
  EXPECT_EQ(form->Canvas()->Brush.Color, clWhite);

  // Retired while a split shows: the title clears it.
  StartAgainst(OneSecondRun());
  HoldRight(40);
  ASSERT_FALSE(form->SplitText.empty());
  const std::size_t shown = fake->texts.size();
  form->GW1_1_TitleInit(form->GW1);
  int blanks = 0;
  for (std::size_t i = shown; i < fake->texts.size(); ++i) {
    blanks += fake->texts[i].x == kSplitX && fake->texts[i].brush == clBlack;
  }
  EXPECT_EQ(blanks, 1);
}

TEST_F(BestRunRaceTest, ResetRemovesTheRunFile) {
  StartAgainst(OneSecondRun());
  form->GW1_1_TitleInit(form->GW1);  // the command is offered outside races
  fake->box_answer = mrNo;
  form->TimDef->Click();
  EXPECT_TRUE(std::filesystem::exists(dir / "BestRun.dat"));
  fake->box_answer = mrYes;
  form->TimDef->Click();
  EXPECT_FALSE(std::filesystem::exists(dir / "BestRun.dat"));
  EXPECT_EQ(fake->boxes.size(), 2u);  // the two questions, nothing else
}

TEST_F(BestRunRaceTest, ARecordWithoutAWholeRecordingLeavesNoOlderRun) {
  StartAgainst(OneSecondRun());
  HoldRight(30);  // retired, then a record set without this race's recording
  form->Race.Time.Min = 0;
  form->Race.Time.Sec = 0;
  form->Race.Time.Cent = 30;
  form->Race.LapsLeft = 0;
  form->GW1_6_EndingJob(form->GW1);
  EXPECT_EQ(form->NewRecord, 1);
  EXPECT_EQ(dir.Read("BestTime.dat"), RecordBytes(0, 0, 30));
  EXPECT_FALSE(std::filesystem::exists(dir / "BestRun.dat"));
}

}  // namespace
