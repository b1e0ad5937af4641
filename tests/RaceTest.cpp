// The race frame by frame with scripted keys: the start sequence, steering, acceleration and
// coasting, the tiles, laps, the clock and the strip above the game window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/fake/FakeBackend.h"
#include "tests/CurrentDir.h"
#include "tests/GameFixture.h"
#include "tests/TempDir.h"
#include "tests/autopilot/Autopilot.h"

namespace {

class RaceTest : public GameFixture {
 protected:
  // A course whose every cell is `fill`, with the given cells changed; loaded as the race's map.
  void StartRaceOn(std::int32_t fill, const std::vector<Cell>& cells = {}) {
    UseCourse(fill, cells);
    form->GW1_3_MainInit(form->GW1);
    form->StartCount = 3;  // racing
  }
  // One race frame: the job, then the drawing of what it queued.
  void Frame() {
    form->GW1_4_MainJob(form->GW1);
    form->GW1->DrawObjects();
  }
  void Hold(std::initializer_list<int> keys) {
    for (int key : {vk::Up, vk::Down, vk::Left, vk::Right}) fake->SetKey(key, false);
    for (int key : keys) fake->SetKey(key, true);
  }
  // The car's reference point on the course.
  TPoint Car() const { return {form->Race.PosX + 180, form->Race.PosY + 192}; }
};

TEST_F(RaceTest, SetupPutsTheCarBeforeTheFinishLineAndSwitchesTheMenu) {
  StartRaceOn(2);
  EXPECT_EQ(form->Race.LapsLeft, 3);
  EXPECT_EQ(form->Race.PosX, 128);
  EXPECT_EQ(form->Race.PosY, -96);
  EXPECT_EQ(Car(), (TPoint{308, 96}));
  EXPECT_TRUE(form->R1->Enabled());
  EXPECT_FALSE(form->TimDef->Enabled());
}

TEST_F(RaceTest, SteeringByTheKeysHeldStepsByTheTable) {
  const struct {
    std::vector<int> keys;
    std::int32_t speed;
    int dx, dy, direction;
    int key_flag;
  } cases[] = {
      {{vk::Right}, 5, 5, 0, 1, 1},
      {{vk::Up}, 5, 0, -5, 7, 1},
      {{vk::Left}, 0, 0, 0, 5, 1},
      {{vk::Down}, 1, 0, 1, 3, 1},
      // Diagonals move Speed - 1 on both axes: one pixel against the diagonal at speed 0.
      {{vk::Right, vk::Down}, 5, 4, 4, 2, 1},
      {{vk::Left, vk::Down}, 0, 1, -1, 4, 1},
      {{vk::Left, vk::Up}, 1, 0, 0, 6, 1},
      {{vk::Right, vk::Up}, 8, 7, -7, 8, 1},
      // Opposing keys cancel, the last test sets the heading.
      {{vk::Up, vk::Down}, 4, 0, 0, 3, 1},
      {{vk::Left, vk::Right}, 4, 0, 0, 1, 1},
      {{vk::Up, vk::Down, vk::Right}, 4, 3, 3, 2, 1},
      {{}, 4, 0, 0, 6, 0},
  };
  for (const auto& c : cases) {
    form->Race.PosX = 1000;
    form->Race.PosY = 1000;
    form->Race.Direction = 6;
    form->Race.KeyFlag = 0;
    form->Race.Speed = c.speed;
    for (int key : {vk::Up, vk::Down, vk::Left, vk::Right}) fake->SetKey(key, false);
    for (int key : c.keys) fake->SetKey(key, true);
    form->DXInput1->Update();
    form->Race = Steer(form->Race, form->HeldKeys());
    EXPECT_EQ(form->Race.PosX - 1000, c.dx) << c.keys.size() << " keys at speed " << c.speed;
    EXPECT_EQ(form->Race.PosY - 1000, c.dy) << c.keys.size() << " keys at speed " << c.speed;
    EXPECT_EQ(form->Race.Direction, c.direction) << c.keys.size() << " keys at speed " << c.speed;
    EXPECT_EQ(form->Race.KeyFlag, c.key_flag);
  }
}

TEST_F(RaceTest, AccelerationStepsEveryThirteenFramesAndOvershootsByOne) {
  StartRaceOn(9);  // checkpoint everywhere: no speed limit of its own
  form->Race.TopSpeed = 7;
  Hold({vk::Right});
  std::vector<std::int32_t> speeds;
  for (int i = 0; i < 13 * 12; ++i) {
    Frame();
    speeds.push_back(form->Race.Speed);
  }
  // The first held frame only sets KeyFlag; the counter then runs 0..12 and steps at 12.
  EXPECT_EQ(speeds[12], 0);
  EXPECT_EQ(speeds[13], 1);
  EXPECT_EQ(speeds[25], 1);
  EXPECT_EQ(speeds[26], 2);
  EXPECT_EQ(speeds.back(), 8);  // TopSpeed + 1, kept while no tile limits it
}

TEST_F(RaceTest, RoadLimitsTheSpeedAndSlowGroundCutsIt) {
  StartRaceOn(2);
  form->Race.Speed = 12;
  Hold({vk::Right});
  Frame();
  EXPECT_EQ(form->Race.Speed, 7);
  EXPECT_EQ(form->Race.TopSpeed, 7);
  StartRaceOn(0);
  form->Race.Speed = 7;
  Frame();
  EXPECT_EQ(form->Race.Speed, 3);
  EXPECT_EQ(form->Race.TopSpeed, 3);
}

TEST_F(RaceTest, ReleasedKeysStopTheCarOneFrameThenItCoastsAndSlows) {
  StartRaceOn(2);
  form->Race.Speed = 4;
  Hold({vk::Right});
  Frame();  // held: steering moves 4
  const int after_push = form->Race.PosX;
  Hold({});
  Frame();  // KeyFlag was 1: acceleration step, no move
  EXPECT_EQ(form->Race.PosX, after_push);
  std::vector<int> steps;
  for (int i = 0; i < 12; ++i) {
    const int before = form->Race.PosX;
    Frame();
    steps.push_back(form->Race.PosX - before);
  }
  // The held frame left SlowCount at 1; the speed drops by one on each coasting frame that
  // starts with it at 3, every third frame once it runs.
  EXPECT_EQ(steps, (std::vector<int>{4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0}));
  EXPECT_EQ(form->Race.Direction, 1);
}

TEST_F(RaceTest, CoastingDiagonalMovesTheFullSpeedOnBothAxes) {
  StartRaceOn(2);
  form->Race.Direction = 4;
  form->Race.Speed = 5;
  const TPoint before = Car();
  Frame();
  EXPECT_EQ(Car().x - before.x, -5);
  EXPECT_EQ(Car().y - before.y, 5);
}

TEST_F(RaceTest, WallPutsTheCarBackKeepsItsSpeedAndSaysKabe) {
  // A wall column right of the start cell (column 9).
  std::vector<Cell> wall;
  for (int row = 0; row < 256; ++row) wall.push_back({10, row, 3});
  StartRaceOn(2, wall);
  form->Race.PosX = 128 + 5;  // the reference point at x 313, 7 pixels before column 10
  form->Race.Speed = 7;
  form->Race.TopSpeed = 7;
  Hold({vk::Right});
  Frame();  // coasting 7 and steering 7 reach x 327 in the wall: back to where the frame began
  EXPECT_EQ(form->Race.PosX, 133);
  EXPECT_EQ(form->Race.Speed, 7);
  Frame();  // steering alone reaches x 320, the wall's first column
  EXPECT_EQ(form->Race.PosX, 133);
  EXPECT_EQ(PlayedNames(), (std::vector<std::string>{"Kabe", "Kabe"}));
}

TEST_F(RaceTest, BoostSetsTwelveAtOnceAndSaysUiinEveryFrame) {
  StartRaceOn(12);
  form->Race.Speed = 2;
  Frame();
  EXPECT_EQ(form->Race.Speed, 12);
  EXPECT_EQ(form->Race.TopSpeed, 12);
  Frame();
  EXPECT_EQ(PlayedNames(), (std::vector<std::string>{"Uiin", "Uiin"}));
}

TEST_F(RaceTest, LapsCountOnlyAfterACheckpointAndNoResetSince) {
  // The car coasts right along row 9 from the middle of column 9, one cell a frame, over the
  // tiles given from column 10 on.
  auto drive_over = [&](const std::vector<std::int32_t>& tiles) {
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      cells.push_back({static_cast<int>(10 + i), 9, tiles[i]});
    }
    StartRaceOn(30, cells);
    form->Race.CheckPoint = 0;
    form->Race.PosX = 9 * 32 + 16 - 180;
    form->Race.PosY = 9 * 32 + 16 - 192;
    form->Race.Speed = 32;
    form->Race.Direction = 1;
    form->Race.KeyFlag = 0;
    form->Race.SlowCount = 0;
    int laps = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      Frame();
      laps = 3 - form->Race.LapsLeft;
    }
    return laps;
  };
  // 30 is no tile of the table: it neither limits the speed nor counts.
  EXPECT_EQ(drive_over({1, 30, 30}), 0);        // over the line at the start: no lap
  EXPECT_EQ(drive_over({9, 30, 1, 30}), 1);     // checkpoint, then the line
  EXPECT_EQ(drive_over({9, 8, 1, 30}), 0);      // a reset tile in between
  EXPECT_EQ(drive_over({9, 1, 30, 1, 30}), 1);  // over the line again: counted once
  EXPECT_EQ(drive_over({9, 1, 9, 30, 1}), 2);   // a second checkpoint: a second lap
  EXPECT_EQ(PlayedNames().back(), "Yeah");
}

TEST_F(RaceTest, CellsLeftOfAndAboveTheOriginTruncateTowardZero) {
  const struct {
    int course_x;
    int column;
  } cases[] = {{-31, 0}, {31, 0}, {-32, 1}, {-63, 1}, {-64, 2}, {32, 1}, {8191, 255}, {8192, 0}};
  for (const auto& c : cases) {
    StartRaceOn(2);
    form->Race.Speed = 0;
    form->Race.PosX = c.course_x - 180;
    form->Race.PosY = c.course_x - 192;
    Frame();
    EXPECT_EQ(form->Race.CellX & 255, c.column) << c.course_x;
    EXPECT_EQ(form->Race.CellY & 255, c.column) << c.course_x;
  }
}

TEST_F(RaceTest, ClockRollsOverAndTheStripShowsItInOrder) {
  StartRaceOn(2);
  form->Race.Time.Min = 0;
  form->Race.Time.Sec = 59;
  form->Race.Time.Cent = 99;
  fake->texts.clear();
  Frame();
  EXPECT_EQ(form->Race.Time.Min, 1);
  EXPECT_EQ(form->Race.Time.Sec, 0);
  EXPECT_EQ(form->Race.Time.Cent, 0);
  std::vector<std::tuple<int, int, std::string>> written;
  for (const auto& t : fake->texts) written.emplace_back(t.x, t.y, t.text);
  EXPECT_EQ(written, (std::vector<std::tuple<int, int, std::string>>{{230, 8, "残り 3 周"},
                                                                     {90, 8, "  分    、    秒"},
                                                                     {90, 8, "1"},
                                                                     {125, 8, "0"},
                                                                     {152, 8, "00"}}));
  for (const auto& t : fake->texts) {
    EXPECT_EQ(t.brush, clWhite);
    EXPECT_EQ(t.font.Color, clRed);
    EXPECT_TRUE(t.font.Bold);
    EXPECT_EQ(t.font.PixelSize(), 16);
  }
  form->Race.Time.Cent = 4;
  form->DrawClock();
  EXPECT_EQ(form->CentStr, "04");
}

TEST_F(RaceTest, LastLapStartsTheEnding) {
  StartRaceOn(1);
  form->Race.LapsLeft = 1;
  form->Race.CheckPoint = 1;
  Frame();
  EXPECT_EQ(form->Race.LapsLeft, 0);
  EXPECT_EQ(form->GW1->Phase(), 5);
  EXPECT_TRUE(form->GW1->PhaseChangePending());
}

TEST_F(RaceTest, StartSequenceShowsTheSignsThenSaysGoAndStopsTheTimer) {
  UseCourse(2, {});
  form->GW1_3_MainInit(form->GW1);
  form->StartCount = 0;
  Frame();
  Frame();
  EXPECT_TRUE(form->Timer1->Enabled());
  EXPECT_EQ(PlayedNames(), (std::vector<std::string>{"Ready", "Ready"}));
  EXPECT_EQ(form->Race.Time.Cent, 0);  // the clock stands still during the start
  form->StartCount = 1;
  Frame();
  EXPECT_EQ(PlayedNames().size(), 2u);
  // A frame gap carried the count past 2: "Go" still plays and the timer still stops.
  form->StartCount = 4;
  Frame();
  EXPECT_EQ(PlayedNames().back(), "Go");
  EXPECT_FALSE(form->Timer1->Enabled());
  EXPECT_EQ(form->StartCount.load(), 3);
  EXPECT_EQ(form->Race.Time.Cent, 1);
  Frame();
  EXPECT_EQ(PlayedNames().size(), 3u);
}

TEST_F(RaceTest, TimerTickOnlyCountsTheStartSequenceOn) {
  form->StartCount = 0;
  form->Timer1Timer(form->Timer1);
  EXPECT_EQ(form->StartCount.load(), 1);
}

}  // namespace

namespace {
// The whole race on the real course, steered by the test driver: three laps end in the ending
// within the lap times the course is made for.
TEST_F(RaceTest, ThreeLapsOnTheCourseLeadToTheEnding) {
  form->GW1_3_MainInit(form->GW1);
  form->StartCount = 3;
  Autopilot pilot([this](int c, int r) {
    return form->GW1->MapCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
  });
  int frames = 0;
  int laps_left = form->Race.LapsLeft;
  std::vector<int> lap_frames;
  while (form->Race.LapsLeft > 0 && frames < 20000) {
    SteerWith(pilot);
    Frame();
    ++frames;
    if (form->Race.LapsLeft != laps_left) {
      laps_left = form->Race.LapsLeft;
      lap_frames.push_back(frames);
    }
  }
  ASSERT_EQ(form->Race.LapsLeft, 0)
      << "after " << frames << " frames at " << form->Race.PosX << ", " << form->Race.PosY;
  EXPECT_EQ(lap_frames.size(), 3u);
  EXPECT_EQ(form->GW1->Phase(), 5);
  const int clock = (form->Race.Time.Min * 60 + form->Race.Time.Sec) * 100 + form->Race.Time.Cent;
  EXPECT_EQ(clock, frames);
  // Three laps take a good driver 40 to 90 seconds on the race clock.
  EXPECT_GE(clock, 4000);
  EXPECT_LE(clock, 9000);
  EXPECT_FALSE(form->GW1->Halted());
  EXPECT_TRUE(fake->boxes.empty());
}
}  // namespace
