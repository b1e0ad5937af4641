/*
 * Computes the race one frame at a time without changing the state it is given. Step copies the
 * state, notes where the frame began, runs Coast or Accelerate according to KeyFlag, steers,
 * applies the tile reached through MeetTile and last advances the clock. KeyFlag links one frame
 * to the next: Steer sets it, and on the following frame Accelerate clears it before Steer may set
 * it again.
 */
#include "app/Race.h"

#include <cstdlib>

#include "app/Terrain.h"

namespace {

// Without a key held: the speed drops by one on every frame that begins with SlowCount at 3,
// and the car moves the whole speed along its heading, on both axes of a diagonal.
void Coast(RaceState& race) {
  // After a drop the increment below leaves the counter at 1, so a moving car loses speed on every
  // third coasting frame.
  if (race.Speed > 0 && race.SlowCount == 3) {
    race.SlowCount = 0;
    race.Speed -= 1;
  }
  if (++race.SlowCount == 4) race.SlowCount = 0;
  race.PosY += HeadingStepY(race.Direction) * race.Speed;
  race.PosX += HeadingStepX(race.Direction) * race.Speed;
}

// The frame after a held one: no move, the speed steps up once every thirteen such frames.
void Accelerate(RaceState& race) {
  // Equality is allowed, so the speed may reach TopSpeed + 1 until a limiting tile is reached.
  if (race.Speed <= race.TopSpeed && race.AccelCount == 12) {
    // Restarting the coasting count means that the first drop after a speed step comes on the
    // fourth coasting frame.
    race.SlowCount = 0;
    race.Speed += 1;
  }
  if (++race.AccelCount == 13) race.AccelCount = 0;
  race.KeyFlag = 0;
}

RaceSound MeetTile(RaceState& race, std::int32_t tile) {
  auto limit = [&race](std::int32_t top) {
    race.TopSpeed = top;
    if (race.Speed > top) race.Speed = top;
  };
  switch (TerrainOf(tile)) {
    case Terrain::Slow:
      limit(kSlowTopSpeed);
      break;
    case Terrain::Finish:
      // Counting the lap clears the flag, so a car that stays on the finish for several frames
      // loses one lap, not one per frame.
      if (race.CheckPoint == 1) {
        race.LapsLeft -= 1;
        race.CheckPoint = 0;
        return RaceSound::Lap;
      }
      break;
    case Terrain::Road:
      limit(kRoadTopSpeed);
      break;
    case Terrain::Wall:
      // Undoes the whole frame's movement, coasting and steering alike; speed and heading are
      // kept.
      race.PosX = race.PrevX;
      race.PosY = race.PrevY;
      return RaceSound::Wall;
    case Terrain::Reset:
      if (race.CheckPoint == 1) race.CheckPoint = 0;
      break;
    case Terrain::Checkpoint:
      if (race.CheckPoint == 0) race.CheckPoint = 1;
      break;
    case Terrain::Boost:
      race.TopSpeed = kBoostSpeed;
      race.Speed = kBoostSpeed;
      return RaceSound::Boost;
    case Terrain::None:
      break;
  }
  return RaceSound::None;
}

}  // namespace

RaceStep Step(const RaceState& race, const RaceKeys& keys, const TTileMap& course) {
  RaceStep step{race};
  RaceState& next = step.Next;
  next.PrevX = next.PosX;
  next.PrevY = next.PosY;
  if (next.KeyFlag == 0) {
    // On the first held frame the car coasts here and is then moved again by Steer.
    Coast(next);
  } else {
    Accelerate(next);
  }
  next = Steer(next, keys);
  // Taken before the tile is met, so after a wall these name the wall's cell, not the one the car
  // is put back to.
  next.CellX = CellOf(next.PosX + kCarX);
  next.CellY = CellOf(next.PosY + kCarY);
  step.Sound = MeetTile(next, TileUnder(course, next.PosX, next.PosY));
  next.Time = NextHundredth(next.Time);
  return step;
}

RaceState Steer(RaceState race, const RaceKeys& keys) {
  const std::int32_t diagonal = race.Speed - 1;
  auto move = [&race](std::int32_t dx, std::int32_t dy, std::int32_t direction) {
    race.PosX += dx;
    race.PosY += dy;
    race.Direction = direction;
    race.KeyFlag = 1;
  };
  if (keys.Left && keys.Down) {
    move(-diagonal, diagonal, 4);
  } else if (keys.Right && keys.Down) {
    move(diagonal, diagonal, 2);
  } else if (keys.Left && keys.Up) {
    move(-diagonal, -diagonal, 6);
  } else if (keys.Right && keys.Up) {
    move(diagonal, -diagonal, 8);
  } else {
    // These are separate tests, so opposite keys cancel out: Left and Right at speed 4 move x by
    // -4 and +4 and leave heading 1.
    if (keys.Up) move(0, -race.Speed, 7);
    if (keys.Down) move(0, race.Speed, 3);
    if (keys.Left) move(-race.Speed, 0, 5);
    if (keys.Right) move(race.Speed, 0, 1);
  }
  return race;
}

std::int32_t CellOf(std::int32_t course_point) {
  // Points -31 to 31 all give cell 0, and -40 gives cell 1.
  return std::abs(course_point / kCellSize);
}

std::int32_t TileUnder(const TTileMap& course, std::int32_t x, std::int32_t y) {
  // The cast wraps at 256 cells: x = 8012 gives 8192 / 32 = 256, which becomes column 0.
  const auto column = static_cast<std::uint8_t>(CellOf(x + kCarX));
  const auto row = static_cast<std::uint8_t>(CellOf(y + kCarY));
  return course[static_cast<std::size_t>(MapIndex(column, row))];
}

RaceState AtTitle(RaceState race) {
  race.Speed = 0;
  race.SlowCount = 0;
  race.AccelCount = 0;
  race.CheckPoint = 0;
  race.LapsLeft = 0;
  race.Direction = 1;
  race.KeyFlag = 0;
  race.Time = RaceTime{};
  return race;
}
