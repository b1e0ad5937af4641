// Runs kept and sent: a run file from another copy of the game raced as the ghost ("--ghost"),
// a run watched on its course ("--replay"), and the table of finished races ("Runs.tsv") as
// the races fill it.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>

#include "app/RunTable.h"
#include "tests/RaceRecording.h"

namespace {

namespace fs = std::filesystem;

class SentRunRaceTest : public BestRunRaceTest {
 protected:
  // The program started anew with these arguments.
  void Restart(const std::vector<std::string>& arguments) {
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    ASSERT_EQ(parsed.Error, "");
    UseStartOptions(parsed.Line);
    delete form;
    form = new TForm1(&application);
    form->SavePosIni1->SetIniFileName(dir / "velmorta.ini");
  }

  // Every file of the run folder and what it holds.
  std::map<std::string, std::vector<unsigned char>> Contents() const {
    std::map<std::string, std::vector<unsigned char>> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
      if (entry.is_regular_file()) {
        files[fs::relative(entry.path(), dir.path())] =
            dir.Read(fs::relative(entry.path(), dir.path()));
      }
    }
    return files;
  }

  // A race of another copy of the game on the real course, its run file sent to this one as
  // "sent/BestRun.dat"; this copy's own record is the reset one again.
  std::string SentRun(int wait) {
    DriveRace(wait);
    EXPECT_EQ(form->NewRecord, 1);
    fs::create_directory(dir / "sent");
    fs::rename(dir / "BestRun.dat", dir / "sent/BestRun.dat");
    fs::remove(dir / "Runs.tsv");
    dir.Write("BestTime.dat", RecordBytes(59, 59, 99));
    return dir / "sent/BestRun.dat";
  }

  // The race the file holds, as ExpectGhostsOf takes it.
  static Race RaceOfFile(const std::string& path) {
    BestRun run;
    EXPECT_EQ(ReadRunFile(path, run), RunFileProblem::None);
    Race race;
    race.frames = run.Frames;
    return race;
  }
};

TEST_F(SentRunRaceTest, ARunFromAnotherCopyIsRacedAsTheGhostFrameForFrame) {
  const std::string sent = SentRun(0);
  const auto sent_bytes = dir.Read("sent/BestRun.dat");
  const Race theirs = RaceOfFile(sent);
  Restart({"--ghost", sent});
  testing::internal::CaptureStderr();

  // Twenty hundredths behind at every split; the ghost is where their car was.
  const Race late = DriveRace(20);
  ExpectGhostsOf(theirs, late);
  int ghosts = 0;
  for (const auto& shown : late.ghosts) ghosts += !shown.empty();
  EXPECT_EQ(ghosts, static_cast<int>(theirs.frames.size()));
  const std::string blanks(10, ' ');
  EXPECT_EQ(Changes(late.split_texts),
            (std::vector<std::string>{"+0.20", blanks, "+0.20", blanks, "+0.20", blanks, "+0.20",
                                      blanks, "+0.20", blanks, "+0.20"}));
  // It beat this copy's record: this copy keeps its own best run; the sent file is untouched,
  // and the next race is against the sent run again, not against the own one.
  ASSERT_EQ(form->NewRecord, 1);
  BestRun own;
  EXPECT_EQ(ReadBestRunFor(dir / "BestRun.dat", RealCourseHash(), Record(), own),
            RunFileProblem::None);
  EXPECT_TRUE(own.Frames == late.frames);
  const Race level = DriveRace();
  ExpectGhostsOf(theirs, level);
  EXPECT_EQ(Changes(level.split_texts).front(), "±0.00");
  EXPECT_EQ(dir.Read("sent/BestRun.dat"), sent_bytes);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SentRunRaceTest, ARunOfAnotherCourseOrADamagedOneIsSaidOnceAndNotRaced) {
  BestRun run;
  run.Time = BestTime{0, 1, 0};
  run.Splits = {10, 30, 50, 70, 90, 100};
  run.Frames.assign(100, RunFrame{128, -96, 1});
  const std::vector<std::uint8_t> whole = EncodeBestRun(run);
  run.CourseHash = RealCourseHash();
  const std::vector<std::uint8_t> here = EncodeBestRun(run);
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool write;
    const char* reason;
  } cases[] = {
      {"another course", whole, true, "it was driven on other course files"},
      {"cut short", std::vector<std::uint8_t>(here.begin(), here.end() - 5), true,
       "its frames reach beyond its end"},
      {"missing", {}, false, "there is none"},
  };
  // This copy's own best run is there too: a refused file does not fall back on it.
  DriveRace();
  ASSERT_TRUE(fs::exists(dir / "BestRun.dat"));
  for (const auto& c : cases) {
    const std::string path = dir / "sent.dat";
    fs::remove(path);
    if (c.write) dir.Write("sent.dat", std::vector<unsigned char>(c.bytes.begin(), c.bytes.end()));
    Restart({"--ghost", path});
    testing::internal::CaptureStderr();
    for (int race = 0; race < 2; ++race) {
      form->GW1_1_TitleInit(form->GW1);
      form->GW1_3_MainInit(form->GW1);
      form->StartCount = 3;
      const Race held = HoldRight(60);
      for (const auto& ghosts : held.ghosts) EXPECT_TRUE(ghosts.empty()) << c.what;
      EXPECT_TRUE(held.split_texts.empty()) << c.what;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "velmorta: no ghost: " + path + ": " + c.reason + "\n")
        << c.what;
  }
}

TEST_F(SentRunRaceTest, AReplayDrivesTheRunFrameByFrameShowsItsTimeAndStoresNothing) {
  const Race race = DriveRace(20);
  const std::string sent = dir / "watch.dat";
  fs::copy_file(dir / "BestRun.dat", sent);
  BestRun run;
  ASSERT_EQ(ReadRunFile(sent, run), RunFileProblem::None);
  // The reset record, which the run beats: the replay is no record all the same, and stores
  // nothing. (This copy's best run goes with the old record.)
  dir.Write("BestTime.dat", RecordBytes(59, 59, 99));
  fs::remove(dir / "BestRun.dat");
  Restart({"--replay", sent});
  const auto before = Contents();

  // The title starts it at once, without a key.
  form->GW1_1_TitleInit(form->GW1);
  form->GW1_2_TitleJob(form->GW1);
  EXPECT_EQ(form->StartFlag, 1);
  form->GW1_3_MainInit(form->GW1);
  form->StartCount = 3;
  // The keys held change nothing: the run drives.
  AutopilotKeys all;
  all.up = all.down = all.left = all.right = true;
  Race watched;
  while (form->Race.LapsLeft > 0 && watched.frames.size() < 20000) RaceFrame(watched, all);
  EXPECT_TRUE(watched.frames == race.frames);
  EXPECT_EQ(watched.splits, race.splits);
  EXPECT_EQ(watched.sounds, race.sounds);
  for (int frame = 0; frame < 3; ++frame) form->GW1_6_EndingJob(form->GW1);
  EXPECT_EQ(form->Race.Time, run.Time);
  EXPECT_EQ(form->NewRecord, 0);
  EXPECT_EQ(Record(), (BestTime{59, 59, 99}));
  EXPECT_EQ(Contents(), before);

  // The title follows, and from there the player races as always.
  form->GW1_1_TitleInit(form->GW1);
  form->GW1_2_TitleJob(form->GW1);
  EXPECT_EQ(form->StartFlag, 0);
  DriveRace();
  EXPECT_EQ(form->NewRecord, 1);
  EXPECT_TRUE(fs::exists(dir / "Runs.tsv"));
}

TEST_F(SentRunRaceTest, RetireEndsAReplayAndTheNextRaceIsThePlayers) {
  DriveRace();
  const std::string sent = dir / "watch.dat";
  fs::copy_file(dir / "BestRun.dat", sent);
  Restart({"--replay", sent});
  const auto before = Contents();
  form->GW1_1_TitleInit(form->GW1);
  form->GW1_2_TitleJob(form->GW1);
  form->GW1_3_MainInit(form->GW1);
  form->StartCount = 3;
  Race watched;
  for (int frame = 0; frame < 300; ++frame) RaceFrame(watched, AutopilotKeys{});
  ASSERT_TRUE(form->R1->Enabled());
  form->GW1->StartMain();  // another change pending: the retire must replace it
  form->R1->Click();
  EXPECT_TRUE(form->GW1->PhaseChangePending());
  EXPECT_EQ(form->GW1->Phase(), 1);
  form->GW1_1_TitleInit(form->GW1);
  EXPECT_FALSE(form->Replaying);
  EXPECT_EQ(Contents(), before);
  // The keys drive again: the car goes where the player steers, not where the run went.
  form->GW1_3_MainInit(form->GW1);
  form->StartCount = 3;
  AutopilotKeys up;
  up.up = true;
  Race held;
  for (int frame = 0; frame < 100; ++frame) RaceFrame(held, up);
  EXPECT_EQ(held.frames.back().Direction, 7);
  EXPECT_NE(watched.frames[99].Direction, 7);
  EXPECT_LT(held.frames.back().Y, watched.frames[99].Y);
}

TEST_F(SentRunRaceTest, AReplayPlaysTheWallsAndBoostsItDroveInto) {
  // Held right over a boost into a wall: "Uiin" on the boost, "Kabe" on every frame against
  // the wall, with the car standing still.
  form->GW1_1_TitleInit(form->GW1);
  UseCourse(2, {{10, 3, 9}, {12, 3, 10}, {14, 3, 3}});
  form->GW1_3_MainInit(form->GW1);
  form->StartCount = 3;
  const Race race = HoldRight(150);
  int walls = 0;
  for (const auto& sounds : race.sounds) walls += sounds == std::vector<std::string>{"Kabe"};
  ASSERT_GT(walls, 20);

  BestRun run;
  run.Time = BestTime{0, 1, 50};
  run.Splits = {10, 20, 30, 40, 50, 150};
  run.Frames = race.frames;
  form->GW1_1_TitleInit(form->GW1);
  UseCourse(2, {{10, 3, 9}, {12, 3, 10}, {14, 3, 3}});
  form->Replay = run;
  form->ReplayPending = true;
  form->GW1_3_MainInit(form->GW1);
  form->StartCount = 3;
  Race watched;
  while (form->Race.LapsLeft > 0 && watched.frames.size() < 200)
    RaceFrame(watched, AutopilotKeys{});
  ASSERT_EQ(watched.frames.size(), race.frames.size());
  EXPECT_TRUE(watched.frames == race.frames);
  for (std::size_t k = 0; k < race.frames.size(); ++k) {
    // The laps of the made-up splits aside.
    std::vector<std::string> sounds = watched.sounds[k];
    std::erase(sounds, "Yeah");
    EXPECT_EQ(sounds, race.sounds[k]) << "frame " << k;
  }
}

TEST_F(SentRunRaceTest, EveryFinishedRaceIsAddedToTheTableOnce) {
  const Race first = DriveRace(20);
  for (int frame = 0; frame < 5; ++frame) form->GW1_6_EndingJob(form->GW1);
  const Race second = DriveRace(0);
  const Race third = DriveRace(40);
  // Retired: no line.
  form->GW1_1_TitleInit(form->GW1);
  form->GW1_3_MainInit(form->GW1);
  form->StartCount = 3;
  HoldRight(30);
  form->GW1_1_TitleInit(form->GW1);

  const auto bytes = dir.Read("Runs.tsv");
  const RunTable table = ParseRunTable(std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(table.DamagedLines, 0u);
  ASSERT_EQ(table.Runs.size(), 3u);
  const Race* races[] = {&first, &second, &third};
  for (std::size_t i = 0; i < 3; ++i) {
    const RunEntry& run = table.Runs[i];
    EXPECT_EQ(run.Course, "corce1");
    EXPECT_EQ(run.Time, static_cast<std::int64_t>(races[i]->frames.size())) << i;
    for (std::size_t s = 0; s < kRunSplits; ++s) EXPECT_EQ(run.Splits[s], races[i]->splits[s]);
    EXPECT_EQ(run.Date.size(), 25u);
  }
  EXPECT_LE(table.Runs[0].Date, table.Runs[2].Date);  // the same day, in the order driven
  testing::internal::CaptureStdout();
  std::cout << RecordsText(table, std::nullopt);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed.find("corce1\n  1.  "), 0u) << printed;
}

TEST_F(SentRunRaceTest, WithEveryAdditionOffOnlyTheDesignedFilesAreWritten) {
  const struct {
    const char* ini;
    bool table, best_run;
  } cases[] = {
      {"[Options]\nHistory=0\n", false, true},
      {"[Options]\nGhost=0\nSplits=0\n", true, false},
      {"[Options]\nGhost=0\n", true, true},
      {"[Options]\nGhost=0\nSplits=0\nHistory=0\n", false, false},
  };
  for (const auto& c : cases) {
    for (const char* name : {"Runs.tsv", "BestRun.dat"}) fs::remove(dir / name);
    dir.Write("BestTime.dat", RecordBytes(59, 59, 99));
    WriteFile(dir / "velmorta.ini", c.ini);
    std::set<std::string> names_before;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      names_before.insert(entry.path().filename());
    }
    DriveRace();
    ASSERT_EQ(form->NewRecord, 1) << c.ini;
    EXPECT_EQ(fs::exists(dir / "Runs.tsv"), c.table) << c.ini;
    EXPECT_EQ(fs::exists(dir / "BestRun.dat"), c.best_run) << c.ini;
    if (!c.table && !c.best_run) {
      std::set<std::string> names;
      for (const auto& entry : fs::directory_iterator(dir.path())) {
        names.insert(entry.path().filename());
      }
      EXPECT_EQ(names, names_before);
    }
  }
}

}  // namespace
