// The test driver answers each question as if worked out afresh, though the program asks it once
// for each arrow key, four times a frame: where its heading changes with an answer (hemmed in,
// it backs off the way it came), the next same question gets the next answer.
#include "tests/autopilot/Autopilot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
constexpr int kRoad = 2, kWall = 3, kFinish = 1, kReset = 8;

// A course of road with walls where `walled` says, the finish and reset bands far to the east.
Autopilot Driver(bool (*walled)(int column, int row)) {
  return Autopilot([walled](int column, int row) {
    if (column == 200) return kReset;
    if (column == 210) return kFinish;
    return walled(column, row) ? kWall : kRoad;
  });
}

std::vector<AutopilotKeys> FourAsks(Autopilot& pilot, int x, int y, int speed) {
  std::vector<AutopilotKeys> answers;
  for (int i = 0; i < 4; ++i) answers.push_back(pilot.Steer(x, y, speed, 0));
  return answers;
}
}  // namespace

TEST(Autopilot, FourAsksOnOpenRoadGetOneAnswer) {
  Autopilot pilot = Driver([](int, int row) { return row < 8 || row > 12; });
  const std::vector<AutopilotKeys> answers = FourAsks(pilot, 20 * 32 + 16, 10 * 32 + 16, 3);
  const AutopilotKeys east{false, false, false, true};
  EXPECT_EQ(answers, std::vector<AutopilotKeys>(4, east));
}

TEST(Autopilot, HemmedInEachAskBacksOffTheWayTheLastCame) {
  // One cell of road inside walls: every heading meets a wall.
  Autopilot pilot = Driver([](int column, int row) { return column != 20 || row != 10; });
  const std::vector<AutopilotKeys> answers = FourAsks(pilot, 20 * 32 + 16, 10 * 32 + 16, 0);
  const AutopilotKeys west{false, false, true, false};
  const AutopilotKeys east{false, false, false, true};
  EXPECT_EQ(answers, (std::vector<AutopilotKeys>{west, east, west, east}));
}
