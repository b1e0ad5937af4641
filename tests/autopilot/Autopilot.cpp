#include "tests/autopilot/Autopilot.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <queue>
#include <utility>

#include "app/Terrain.h"

namespace {
constexpr int kUnreachable = INT_MAX / 2;

int Index(int column, int row) {
  return (column & 255) * 256 + (row & 255);
}

// The steps of the eight headings.
constexpr int kSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
}  // namespace

Autopilot::Autopilot(const std::function<std::int32_t(int, int)>& cell) {
  for (int column = 0; column < 256; ++column) {
    for (int row = 0; row < 256; ++row) tiles_[Index(column, row)] = cell(column, row);
  }
  for (int leg = 0; leg < kLegs; ++leg) Measure(static_cast<Leg>(leg));
}

bool Autopilot::Passable(int column, int row) const {
  if (column < 0 || row < 0 || column > 255 || row > 255) return false;
  const std::int32_t tile = tiles_[Index(column, row)];
  const Terrain terrain = TerrainOf(tile);
  return terrain != Terrain::None && terrain != Terrain::Wall;
}

int Autopilot::Distance(Leg leg, int column, int row) const {
  if (column < 0 || row < 0 || column > 255 || row > 255) return kUnreachable;
  return distance_[leg][static_cast<std::size_t>(Index(column, row))];
}

// Distances to the leg's band, grass costing more than road. The band just behind the car is
// closed, so the way to the goal leads forward around the circuit, not back over the line.
void Autopilot::Measure(Leg leg) {
  const Terrain target = leg == kToReset        ? Terrain::Reset
                         : leg == kToCheckpoint ? Terrain::Checkpoint
                                                : Terrain::Finish;
  auto closed = [leg](Terrain terrain) {
    if (leg == kToCheckpoint) return terrain == Terrain::Finish;
    if (leg == kToFinish) return terrain == Terrain::Reset;
    return false;
  };
  std::vector<int>& distance = distance_[leg];
  distance.assign(65536, kUnreachable);
  using Entry = std::pair<int, int>;  // distance, cell
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  for (int column = 0; column < 256; ++column) {
    for (int row = 0; row < 256; ++row) {
      if (TerrainOf(tiles_[Index(column, row)]) == target) {
        distance[static_cast<std::size_t>(Index(column, row))] = 0;
        queue.push({0, Index(column, row)});
      }
    }
  }
  while (!queue.empty()) {
    const auto [d, cell] = queue.top();
    queue.pop();
    if (d > distance[static_cast<std::size_t>(cell)]) continue;
    const int column = cell / 256;
    const int row = cell % 256;
    for (const auto& step : kSteps) {
      const int c = column + step[0];
      const int r = row + step[1];
      if (!Passable(c, r)) continue;
      // A diagonal step needs both cells beside it open, or the car would touch a wall corner.
      if (step[0] != 0 && step[1] != 0 &&
          (!Passable(column + step[0], row) || !Passable(column, row + step[1]))) {
        continue;
      }
      const Terrain terrain = TerrainOf(tiles_[Index(c, r)]);
      if (closed(terrain)) continue;
      const int cost =
          (terrain == Terrain::Slow ? 4 : 1) * (step[0] != 0 && step[1] != 0 ? 14 : 10);
      if (d + cost < distance[static_cast<std::size_t>(Index(c, r))]) {
        distance[static_cast<std::size_t>(Index(c, r))] = d + cost;
        queue.push({d + cost, Index(c, r)});
      }
    }
  }
}

bool Autopilot::PassableAt(int x, int y) const {
  return x >= 0 && y >= 0 && Passable(x / 32, y / 32);
}

AutopilotKeys Autopilot::Steer(int x, int y, int speed, int checkpoint) {
  const Asked asked{x, y, speed, checkpoint, heading_, leg_};
  if (asked == asked_) {
    heading_ = answer_heading_;
    leg_ = answer_leg_;
    return answer_;
  }
  answer_ = Decide(x, y, speed, checkpoint);
  asked_ = asked;
  answer_heading_ = heading_;
  answer_leg_ = leg_;
  return answer_;
}

// Tries the eight headings by the race's own steps: a heading whose next step would meet a wall
// is out; of the others the one whose point 24 pixels ahead lies nearest the goal wins, the
// heading held so far winning a tie so that the car does not weave.
AutopilotKeys Autopilot::Decide(int x, int y, int speed, int checkpoint) {
  const Terrain terrain =
      PassableAt(x, y) ? TerrainOf(tiles_[Index(x / 32, y / 32)]) : Terrain::None;
  if (leg_ == kToReset && terrain == Terrain::Reset) leg_ = kToCheckpoint;
  if (leg_ == kToCheckpoint && checkpoint == 1) leg_ = kToFinish;
  if (leg_ == kToFinish && terrain == Terrain::Finish) leg_ = kToReset;

  int best = -1;
  int best_score = kUnreachable;
  for (int h = 0; h < 8; ++h) {
    const int sx = kSteps[h][0];
    const int sy = kSteps[h][1];
    const bool diagonal = sx != 0 && sy != 0;
    // A diagonal moves Speed - 1 on each axis: backwards at speed 0, not at all at 1.
    if (diagonal && speed < 2) continue;
    const int step = std::max(1, diagonal ? speed - 1 : speed + 1);
    bool clear = true;
    for (int d = 1; d <= step + 2 && clear; ++d) clear = PassableAt(x + sx * d, y + sy * d);
    if (!clear) continue;
    const int ahead = diagonal ? 17 : 24;
    const int ax = x + sx * ahead;
    const int ay = y + sy * ahead;
    if (!PassableAt(ax, ay)) continue;
    const int distance = Distance(leg_, ax / 32, ay / 32);
    if (distance >= kUnreachable) continue;
    const int score = distance * 4 + (h == heading_ ? 0 : 1);
    if (score < best_score) {
      best_score = score;
      best = h;
    }
  }
  AutopilotKeys keys;
  if (best < 0) {
    // Hemmed in: back off the way the car came.
    best = (heading_ + 4) % 8;
  }
  heading_ = best;
  keys.right = kSteps[best][0] > 0;
  keys.left = kSteps[best][0] < 0;
  keys.down = kSteps[best][1] > 0;
  keys.up = kSteps[best][1] < 0;
  return keys;
}
