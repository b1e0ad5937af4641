// A driver for tests: steers the car around the course by the shortest way to the next band of
// the lap (reset, checkpoint, finish line), so a whole race can be driven without a person.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/Race.h"

struct AutopilotKeys {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  friend bool operator==(const AutopilotKeys&, const AutopilotKeys&) = default;
};

class Autopilot {
 public:
  // cell(column, row) gives the course map's tile number of a cell.
  explicit Autopilot(const std::function<std::int32_t(int, int)>& cell);

  // The keys to hold with the car's reference point at (x, y) on the course, its speed and the
  // race's checkpoint flag as they are. The program asks once for each arrow key, four times a
  // frame: an answer found from the same race and the same heading and leg is given again.
  AutopilotKeys Steer(int x, int y, int speed, int checkpoint);
  // The same for the race as it stands.
  AutopilotKeys Steer(const RaceState& race) {
    return Steer(race.PosX + kCarX, race.PosY + kCarY, race.Speed, race.CheckPoint);
  }

 private:
  // The lap in three legs: over the reset band after the line, to the checkpoint, to the line.
  enum Leg { kToReset, kToCheckpoint, kToFinish, kLegs };
  void Measure(Leg leg);
  int Distance(Leg leg, int column, int row) const;
  bool Passable(int column, int row) const;
  bool PassableAt(int x, int y) const;
  AutopilotKeys Decide(int x, int y, int speed, int checkpoint);
  int heading_ = 0;

  std::array<std::int32_t, 65536> tiles_{};
  std::array<std::vector<int>, kLegs> distance_;
  Leg leg_ = kToReset;

  // The last question and its answer: what was asked, with the heading and leg before, and
  // the keys, with the heading and leg after.
  struct Asked {
    int x, y, speed, checkpoint, heading, leg;
    friend bool operator==(const Asked&, const Asked&) = default;
  };
  Asked asked_{-1, -1, -1, -1, -1, -1};
  AutopilotKeys answer_;
  int answer_heading_ = 0;
  Leg answer_leg_ = kToReset;
};
