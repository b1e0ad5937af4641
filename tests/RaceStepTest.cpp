// The race's step on its own, without the form: what each tile does to the car that reaches it,
// acceleration and coasting, the headings, the cells under the car and what the title keeps.
#include <gtest/gtest.h>

#include <initializer_list>

#include "app/Race.h"

namespace {

struct Tile {
  int column, row;
  std::int32_t tile;
};

// A course of `fill` everywhere but for the cells given.
TTileMap Course(std::int32_t fill, std::initializer_list<Tile> cells) {
  TTileMap map;
  map.fill(fill);
  for (const Tile& c : cells) map[static_cast<std::size_t>(MapIndex(c.column, c.row))] = c.tile;
  return map;
}

// A race of three laps to go with the car's reference point at course point (x, y), heading
// right, coasting.
RaceState CarAt(int x, int y) {
  RaceState race;
  race.PosX = x - 180;
  race.PosY = y - 192;
  race.LapsLeft = 3;
  return race;
}

int CourseX(const RaceState& race) {
  return race.PosX + 180;
}

// 30 is no tile of the terrain table: it neither limits the speed nor counts.
constexpr std::int32_t kNoRule = 30;

TEST(RaceStep, EachTileActsOnTheCarThatReachesIt) {
  const RaceKeys none;
  const RaceKeys right{false, false, false, true};
  const RaceKeys left{false, false, true, false};
  // The car starts at x 316 in column 9 and coasts right at `speed`; column 10 (x 320 to 351) of
  // row 3 holds `tile`.
  const struct {
    const char* what;
    std::int32_t tile;
    std::int32_t speed, top_speed, checkpoint;
    RaceKeys keys;
    int x;
    std::int32_t column, next_speed, next_top_speed, next_checkpoint, laps_left, direction;
    RaceSound sound;
  } cases[] = {
      {"slow ground cuts", 0, 9, 12, 0, none, 325, 10, 3, 3, 0, 3, 1, RaceSound::None},
      {"road cuts", 2, 9, 12, 0, none, 325, 10, 7, 7, 0, 3, 1, RaceSound::None},
      {"road under its limit", 2, 5, 12, 0, none, 321, 10, 5, 7, 0, 3, 1, RaceSound::None},
      {"wall", 3, 9, 7, 1, none, 316, 10, 9, 7, 1, 3, 1, RaceSound::Wall},
      {"grandstand wall", 23, 9, 7, 0, none, 316, 10, 9, 7, 0, 3, 1, RaceSound::Wall},
      {"line after a checkpoint", 1, 9, 7, 1, none, 325, 10, 9, 7, 0, 2, 1, RaceSound::Lap},
      {"line without one", 1, 9, 7, 0, none, 325, 10, 9, 7, 0, 3, 1, RaceSound::None},
      {"checkpoint reset", 8, 9, 7, 1, none, 325, 10, 9, 7, 0, 3, 1, RaceSound::None},
      {"checkpoint", 9, 9, 7, 0, none, 325, 10, 9, 7, 1, 3, 1, RaceSound::None},
      {"first boost strip", 10, 4, 7, 0, none, 320, 10, 12, 12, 0, 3, 1, RaceSound::Boost},
      {"last boost strip", 17, 9, 3, 1, none, 325, 10, 12, 12, 1, 3, 1, RaceSound::Boost},
      {"no rule keeps a speed above the top", kNoRule, 9, 5, 1, none, 325, 10, 9, 5, 1, 3, 1,
       RaceSound::None},
      {"below the table", -1, 9, 5, 0, none, 325, 10, 9, 5, 0, 3, 1, RaceSound::None},
      {"beyond the table", 24, 9, 5, 0, none, 325, 10, 9, 5, 0, 3, 1, RaceSound::None},
      // The tile is the one where coasting and steering together leave the car, and a wall puts
      // it back where the frame began, before both moves.
      {"steered into the wall", 3, 2, 7, 0, right, 316, 10, 2, 7, 0, 3, 1, RaceSound::Wall},
      {"coasted into the wall, steered out", 3, 6, 7, 0, left, 316, 9, 6, 7, 0, 3, 5,
       RaceSound::None},
  };
  for (const auto& c : cases) {
    RaceState race = CarAt(316, 112);
    race.Speed = c.speed;
    race.TopSpeed = c.top_speed;
    race.CheckPoint = c.checkpoint;
    const RaceStep step = Step(race, c.keys, Course(kNoRule, {{10, 3, c.tile}}));
    const RaceState& next = step.Next;
    EXPECT_EQ(CourseX(next), c.x) << c.what;
    EXPECT_EQ(next.PosY, race.PosY) << c.what;
    EXPECT_EQ(next.PrevX, race.PosX) << c.what;
    EXPECT_EQ(next.CellX, c.column) << c.what;
    EXPECT_EQ(next.CellY, 3) << c.what;
    EXPECT_EQ(next.Speed, c.next_speed) << c.what;
    EXPECT_EQ(next.TopSpeed, c.next_top_speed) << c.what;
    EXPECT_EQ(next.CheckPoint, c.next_checkpoint) << c.what;
    EXPECT_EQ(next.LapsLeft, c.laps_left) << c.what;
    EXPECT_EQ(next.Direction, c.direction) << c.what;
    EXPECT_EQ(step.Sound, c.sound) << c.what;
    // The clock runs on every racing frame, whatever the tile.
    EXPECT_EQ(next.Time, (RaceTime{0, 0, 1})) << c.what;
  }
}

TEST(RaceStep, TheFrameAfterAHeldOneAcceleratesInsteadOfCoasting) {
  const struct {
    std::int32_t speed, top_speed, accel_count, slow_count;
    std::int32_t next_speed, next_accel_count, next_slow_count;
  } cases[] = {
      {3, 7, 12, 2, 4, 0, 0},
      // Equality is allowed: the speed reaches the top speed + 1, and no further.
      {7, 7, 12, 2, 8, 0, 0},
      {8, 7, 12, 2, 8, 0, 2},
      {3, 7, 11, 2, 3, 12, 2},
      {3, 7, 0, 2, 3, 1, 2},
  };
  const TTileMap course = Course(kNoRule, {});
  for (const auto& c : cases) {
    RaceState race = CarAt(1000, 1000);
    race.KeyFlag = 1;
    race.Speed = c.speed;
    race.TopSpeed = c.top_speed;
    race.AccelCount = c.accel_count;
    race.SlowCount = c.slow_count;
    const RaceState next = Step(race, RaceKeys{}, course).Next;
    EXPECT_EQ(next.Speed, c.next_speed) << c.speed << " at count " << c.accel_count;
    EXPECT_EQ(next.AccelCount, c.next_accel_count) << c.speed << " at count " << c.accel_count;
    EXPECT_EQ(next.SlowCount, c.next_slow_count) << c.speed << " at count " << c.accel_count;
    // With the keys let go the car stands still this one frame.
    EXPECT_EQ(next.PosX, race.PosX);
    EXPECT_EQ(next.KeyFlag, 0);
  }
  // Held on: the car moves by steering alone, once, and stays held.
  RaceState race = CarAt(1000, 1000);
  race.KeyFlag = 1;
  race.Speed = 4;
  const RaceState next = Step(race, RaceKeys{false, false, false, true}, course).Next;
  EXPECT_EQ(CourseX(next), 1004);
  EXPECT_EQ(next.KeyFlag, 1);
}

TEST(RaceStep, CoastingSlowsOnEveryFrameThatBeginsAtTheThirdCount) {
  const struct {
    std::int32_t speed, slow_count;
    std::int32_t next_speed, next_slow_count, moved;
  } cases[] = {
      {4, 0, 4, 1, 4},
      {4, 2, 4, 3, 4},
      // The speed drops before the move.
      {4, 3, 3, 1, 3},
      // At rest the count runs on and turns over.
      {0, 3, 0, 0, 0},
      {0, 0, 0, 1, 0},
  };
  const TTileMap course = Course(kNoRule, {});
  for (const auto& c : cases) {
    RaceState race = CarAt(1000, 1000);
    race.Speed = c.speed;
    race.SlowCount = c.slow_count;
    const RaceState next = Step(race, RaceKeys{}, course).Next;
    EXPECT_EQ(next.Speed, c.next_speed) << c.speed << " at count " << c.slow_count;
    EXPECT_EQ(next.SlowCount, c.next_slow_count) << c.speed << " at count " << c.slow_count;
    EXPECT_EQ(CourseX(next) - 1000, c.moved) << c.speed << " at count " << c.slow_count;
  }
}

TEST(RaceStep, CoastingFollowsEveryHeadingTheWholeSpeedOnBothAxes) {
  const struct {
    std::int32_t direction;
    int dx, dy;
  } cases[] = {{1, 5, 0},  {2, 5, 5},   {3, 0, 5},  {4, -5, 5},
               {5, -5, 0}, {6, -5, -5}, {7, 0, -5}, {8, 5, -5}};
  const TTileMap course = Course(kNoRule, {});
  for (const auto& c : cases) {
    RaceState race = CarAt(1000, 1000);
    race.Direction = c.direction;
    race.Speed = 5;
    const RaceState next = Step(race, RaceKeys{}, course).Next;
    EXPECT_EQ(next.PosX - race.PosX, c.dx) << c.direction;
    EXPECT_EQ(next.PosY - race.PosY, c.dy) << c.direction;
    EXPECT_EQ(next.Direction, c.direction);
  }
}

TEST(RaceStep, TheCellUnderTheCarTruncatesTowardZeroAndWraps) {
  // Every cell holds its column × 1000 + its row.
  TTileMap course;
  for (int column = 0; column < kMapColumns; ++column) {
    for (int row = 0; row < kMapRows; ++row) {
      course[static_cast<std::size_t>(MapIndex(column, row))] = column * 1000 + row;
    }
  }
  const struct {
    int course_x, course_y;
    std::int32_t tile;
  } cases[] = {
      {0, 0, 0},         {31, 31, 0},      {32, 63, 1001},       {-31, -1, 0},
      {-32, -63, 1001},  {-64, 95, 2002},  {8191, 8191, 255255}, {8192, 8192 + 64, 2},
      {-8192, -8224, 1}, {300, 100, 9003}, {-8193, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TileUnder(course, c.course_x - 180, c.course_y - 192), c.tile)
        << c.course_x << ", " << c.course_y;
  }
  // The cell a step keeps is the one read, before its low 8 bits are taken.
  RaceState race = CarAt(-8193 - 5, 8192 + 64);
  race.Speed = 5;
  const RaceStep step = Step(race, RaceKeys{}, course);
  EXPECT_EQ(step.Next.CellX, 256);
  EXPECT_EQ(step.Next.CellY, 258);
}

TEST(RaceStep, TheTitleKeepsThePlaceAndTheTopSpeedForTheNextRace) {
  RaceState race = CarAt(500, 600);
  race.Speed = 9;
  race.TopSpeed = 12;
  race.Direction = 6;
  race.KeyFlag = 1;
  race.SlowCount = 2;
  race.AccelCount = 7;
  race.PrevX = 11;
  race.PrevY = 12;
  race.CellX = 13;
  race.CellY = 14;
  race.LapsLeft = 2;
  race.CheckPoint = 1;
  race.Time = {1, 2, 3};
  RaceState expected = race;
  expected.Speed = 0;
  expected.Direction = 1;
  expected.KeyFlag = 0;
  expected.SlowCount = 0;
  expected.AccelCount = 0;
  expected.LapsLeft = 0;
  expected.CheckPoint = 0;
  expected.Time = {};
  EXPECT_EQ(AtTitle(race), expected);
}

}  // namespace
