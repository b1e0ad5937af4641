// Whole races in the game under the fake backend, steered by the test driver or by held keys,
// with what each frame showed, played and recorded: the fixture of the tests of the best run and
// of the runs kept and sent.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/BestRunFile.h"
#include "app/CommandLine.h"
#include "app/CourseHash.h"
#include "app/GameOptions.h"
#include "app/Unit1.h"
#include "tests/GameFixture.h"
#include "tests/RecordBytes.h"
#include "tests/autopilot/Autopilot.h"

inline constexpr int kGhostLevel = 127;
inline constexpr int kSplitX = 312;

struct Ghost {
  int character, x, y;
  friend bool operator==(const Ghost&, const Ghost&) = default;
};

// What a race showed and did, frame by frame.
struct Race {
  std::vector<RunFrame> frames;                  // PosX, PosY after the frame, heading shown
  std::array<std::int32_t, 6> splits{};          // clock at each first checkpoint and each lap
  std::vector<std::vector<Ghost>> ghosts;        // blended characters queued below the car
  std::vector<std::string> split_texts;          // texts written where the split is shown
  std::vector<std::vector<std::string>> sounds;  // the waves each frame played
};

class BestRunRaceTest : public GameFixture {
 protected:
  void SetUp() override { UseStartOptions(CommandLine{}); }
  void TearDown() override { UseStartOptions(CommandLine{}); }

  // The blended characters queued at the ghost's level, then the frame's drawing.
  std::vector<Ghost> DrainGhosts() {
    std::vector<Ghost> ghosts;
    TGW& gw = *form->GW1;
    gw.ForEachQueued(kGhostLevel, [&](const TGW::TDrawCmd& cmd) {
      EXPECT_EQ(cmd.Kind, TGW::KindBlendChar);
      EXPECT_GE(cmd.Blend, 0);
      EXPECT_LE(cmd.Blend, 99);  // a mixing blend
      ghosts.push_back(Ghost{cmd.CharNo, cmd.X, cmd.Y});
    });
    gw.DrawObjects();
    return ghosts;
  }

  // One racing frame with the keys given; what it shows is kept in `race`.
  void RaceFrame(Race& race, const AutopilotKeys& keys) {
    fake->SetKey(vk::Up, keys.up);
    fake->SetKey(vk::Down, keys.down);
    fake->SetKey(vk::Left, keys.left);
    fake->SetKey(vk::Right, keys.right);
    const std::int32_t shown = form->Race.Direction;
    const std::int32_t laps = form->Race.LapsLeft;
    const std::int32_t checkpoint = form->Race.CheckPoint;
    const std::size_t texts = fake->texts.size();
    const std::size_t played = fake->played.size();
    form->GW1_4_MainJob(form->GW1);
    const std::vector<std::string> names = PlayedNames();
    race.sounds.emplace_back(names.begin() + static_cast<std::ptrdiff_t>(played), names.end());
    const std::int32_t clock =
        (form->Race.Time.Min * 60 + form->Race.Time.Sec) * 100 + form->Race.Time.Cent;
    const int lap = 3 - laps;
    if (form->Race.LapsLeft != laps) race.splits[static_cast<std::size_t>(2 * lap + 1)] = clock;
    if (checkpoint == 0 && form->Race.CheckPoint == 1 && race.splits[2 * lap] == 0) {
      race.splits[static_cast<std::size_t>(2 * lap)] = clock;
    }
    race.frames.push_back(
        RunFrame{form->Race.PosX, form->Race.PosY, static_cast<std::uint8_t>(shown)});
    race.ghosts.push_back(DrainGhosts());
    for (std::size_t i = texts; i < fake->texts.size(); ++i) {
      if (fake->texts[i].x == kSplitX) race.split_texts.push_back(fake->texts[i].text);
    }
  }

  // A whole race on the real course from the title on: the driver steers after `wait` frames
  // without keys; then the first ending frame.
  Race DriveRace(int wait = 0) {
    form->GW1_1_TitleInit(form->GW1);
    form->GW1_3_MainInit(form->GW1);
    form->StartCount = 3;
    Autopilot pilot([this](int c, int r) {
      return form->GW1->MapCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
    });
    Race race;
    while (form->Race.LapsLeft > 0 && race.frames.size() < 20000) {
      const bool waiting = static_cast<int>(race.frames.size()) < wait;
      RaceFrame(race, waiting ? AutopilotKeys{} : pilot.Steer(form->Race));
    }
    EXPECT_EQ(form->Race.LapsLeft, 0);
    form->GW1_6_EndingJob(form->GW1);
    return race;
  }

  // A best run of one second that held right from the start, at one pixel a frame.
  static BestRun OneSecondRun() {
    BestRun run;
    run.Time = BestTime{0, 1, 0};
    run.Splits = {10, 30, 50, 70, 90, 100};
    for (int k = 0; k < 100; ++k) run.Frames.push_back(RunFrame{128 + k, -96, 1});
    return run;
  }

  // A race on a road course with a checkpoint just right of the start, against `run` as the
  // record's run file (when it is written).
  void StartAgainst(BestRun run, bool write_run = true) {
    dir.Write("BestTime.dat", RecordBytes(run.Time.Min, run.Time.Sec, run.Time.Cent));
    form->GW1_1_TitleInit(form->GW1);
    UseCourse(2, {{10, 3, 9}});
    run.CourseHash = CourseFilesHash(form->MapFile, "map.bmp");
    const std::vector<std::uint8_t> bytes = EncodeBestRun(run);
    if (write_run) dir.Write("BestRun.dat", std::vector<unsigned char>(bytes.begin(), bytes.end()));
    form->GW1_3_MainInit(form->GW1);
    form->StartCount = 3;
  }
  Race HoldRight(int frames) {
    Race race;
    AutopilotKeys right;
    right.right = true;
    for (int i = 0; i < frames; ++i) RaceFrame(race, right);
    return race;
  }

  std::uint64_t RealCourseHash() const { return CourseFilesHash("Corce1.map", "map.bmp"); }
  BestTime Record() const { return form->Record; }
};

// The split texts in the order written, each once: a split, then the blanks that clear it.
inline std::vector<std::string> Changes(const std::vector<std::string>& texts) {
  std::vector<std::string> changes;
  for (const std::string& text : texts) {
    if (changes.empty() || changes.back() != text) changes.push_back(text);
  }
  return changes;
}

// Each ghost queued where the best run was on that frame, seen from where this race is.
inline void ExpectGhostsOf(const Race& best, const Race& race) {
  for (std::size_t k = 0; k < race.frames.size(); ++k) {
    std::vector<Ghost> expected;
    if (k < best.frames.size()) {
      const RunFrame& g = best.frames[k];
      const int x = 180 + g.X - race.frames[k].X;
      const int y = 192 + g.Y - race.frames[k].Y;
      if (std::abs(x - 180) < 400 && std::abs(y - 192) < 400) {
        expected.push_back(Ghost{g.Direction, x, y});
      }
    }
    ASSERT_EQ(race.ghosts[k], expected) << "frame " << k;
  }
}
