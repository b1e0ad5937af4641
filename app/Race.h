// The race's state and its rules. A racing frame is one pure step from the state, the directions
// held and the course's map to the next state and the sound of the tile the car reached; nothing
// here draws, sounds, reads input or calls the game window. The form keeps one RaceState, steps
// it on every racing frame and draws, sounds and records from it.
#pragma once

#include <cstdint>

#include "app/RaceTime.h"
#include "engine/TileMap.h"

// The car's fixed place on the game screen, where the start signs stand too. The course point
// under it, the car's reference point, is the course scroll position plus this.
constexpr int kCarX = 180;
constexpr int kCarY = 192;
// The side of a course map cell in pixels.
constexpr int kCellSize = 32;
// A race is this many counted laps.
constexpr std::int32_t kRaceLaps = 3;

struct RaceState {
  // The course scroll position: the course point shown at the game screen's top-left corner.
  std::int32_t PosX = 0;
  std::int32_t PosY = 0;
  // Pixels the car moves per frame, never negative, and the limit of the last speed tile.
  std::int32_t Speed = 0;
  std::int32_t TopSpeed = 0;
  // The heading, 1 right and then clockwise by eighths to 8 up and right; the car's character.
  std::int32_t Direction = 1;
  // 1 when a direction was held on the last frame.
  std::uint8_t KeyFlag = 0;
  // The frame counters of the coasting slow-down (0..3) and of the acceleration (0..12).
  std::int32_t SlowCount = 0;
  std::int32_t AccelCount = 0;
  // The position the last frame began at, where a wall puts the car back.
  std::int32_t PrevX = 0;
  std::int32_t PrevY = 0;
  // The course map cell under the reference point after the last frame's move.
  std::int32_t CellX = 0;
  std::int32_t CellY = 0;
  std::int32_t LapsLeft = 0;
  // 1 once a checkpoint was passed since the last counted lap and no reset tile since.
  std::int32_t CheckPoint = 0;
  RaceTime Time;
  friend bool operator==(const RaceState&, const RaceState&) = default;
};

// The directions held, as the race reads them.
struct RaceKeys {
  bool Up = false;
  bool Down = false;
  bool Left = false;
  bool Right = false;
};

// What the tile a frame reached says aloud: a wall, a boost strip, a counted lap.
enum class RaceSound : std::uint8_t { None, Wall, Boost, Lap };

struct RaceStep {
  RaceState Next;
  RaceSound Sound = RaceSound::None;
};

// One racing frame: the car coasts (or, after a held frame, accelerates instead of moving), is
// steered by keys, meets the tile of `course` under its reference point, and the clock gains a
// hundredth.
RaceStep Step(const RaceState& race, const RaceKeys& keys, const TTileMap& course);

// Steering alone, the first rule that matches: a diagonal moves Speed - 1 on both axes, else
// each direction held moves Speed along it, the last one setting the heading. A move sets
// KeyFlag; with no direction held nothing changes.
RaceState Steer(RaceState race, const RaceKeys& keys);

// A heading's step along x and along y (-1, 0 or 1); 0 for a value that is no heading.
constexpr std::int32_t HeadingStepX(std::int32_t direction) {
  return direction == 1 || direction == 2 || direction == 8   ? 1
         : direction == 4 || direction == 5 || direction == 6 ? -1
                                                              : 0;
}
constexpr std::int32_t HeadingStepY(std::int32_t direction) {
  return direction == 2 || direction == 3 || direction == 4   ? 1
         : direction == 6 || direction == 7 || direction == 8 ? -1
                                                              : 0;
}

// The map column (row) of a course x (y): the quotient truncated toward zero, without its sign,
// so that the points left of (above) the origin count their cells from 0 as those right of it do.
std::int32_t CellOf(std::int32_t course_point);

// The tile of `course` under the car at scroll position (x, y), the cell's low 8 bits taken.
std::int32_t TileUnder(const TTileMap& course, std::int32_t x, std::int32_t y);

// What the title leaves for the next race: standing, heading right, no laps, no checkpoint, the
// clock at 0. The position and the top speed stay as the last race left them.
RaceState AtTitle(RaceState race);
