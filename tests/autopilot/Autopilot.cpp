#include "tests/autopilot/Autopilot.h"

#include <climits>
#include <cstdlib>
#include <queue>
#include <utility>

namespace {
constexpr int kUnreachable = INT_MAX / 2;

bool IsWall(std::int32_t tile) {
  return tile == 3 || (tile >= 18 && tile <= 23);
}
bool IsKnown(std::int32_t tile) {
  return tile >= 0 && tile <= 23;
}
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
  return IsKnown(tile) && !IsWall(tile);
}

int Autopilot::Distance(Leg leg, int column, int row) const {
  if (column < 0 || row < 0 || column > 255 || row > 255) return kUnreachable;
  return distance_[leg][static_cast<std::size_t>(Index(column, row))];
}

// Distances to the leg's band, grass costing more than road; the bands the leg must not cross
// backwards are closed.
void Autopilot::Measure(Leg leg) {
  const std::int32_t target = leg == kToReset ? 8 : leg == kToCheckpoint ? 9 : 1;
  auto closed = [leg](std::int32_t tile) {
    if (leg == kToCheckpoint) return tile == 1 || tile == 8;
    if (leg == kToFinish) return tile == 8;
    return false;
  };
  std::vector<int>& distance = distance_[leg];
  distance.assign(65536, kUnreachable);
  using Entry = std::pair<int, int>;  // distance, cell
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  for (int column = 0; column < 256; ++column) {
    for (int row = 0; row < 256; ++row) {
      if (tiles_[Index(column, row)] == target) {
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
      const std::int32_t tile = tiles_[Index(c, r)];
      if (closed(tile)) continue;
      const int cost = (tile == 0 ? 4 : 1) * (step[0] != 0 && step[1] != 0 ? 14 : 10);
      if (d + cost < distance[static_cast<std::size_t>(Index(c, r))]) {
        distance[static_cast<std::size_t>(Index(c, r))] = d + cost;
        queue.push({d + cost, Index(c, r)});
      }
    }
  }
}

AutopilotKeys Autopilot::Steer(int x, int y, int checkpoint) {
  const int column = x / 32;
  const int row = y / 32;
  const std::int32_t tile = column >= 0 && row >= 0 ? tiles_[Index(column, row)] : -1;
  if (leg_ == kToReset && tile == 8) leg_ = kToCheckpoint;
  if (leg_ == kToCheckpoint && checkpoint == 1) leg_ = kToFinish;
  if (leg_ == kToFinish && tile == 1) leg_ = kToReset;

  // Follow the falling distance two cells ahead and aim at the centre of the cell reached.
  int c = column;
  int r = row;
  for (int ahead = 0; ahead < 2; ++ahead) {
    int best = Distance(leg_, c, r);
    int best_c = c;
    int best_r = r;
    for (const auto& step : kSteps) {
      const int nc = c + step[0];
      const int nr = r + step[1];
      if (step[0] != 0 && step[1] != 0 && (!Passable(c + step[0], r) || !Passable(c, r + step[1])))
        continue;
      const int d = Distance(leg_, nc, nr);
      if (d < best) {
        best = d;
        best_c = nc;
        best_r = nr;
      }
    }
    c = best_c;
    r = best_r;
  }
  const int dx = c * 32 + 16 - x;
  const int dy = r * 32 + 16 - y;
  AutopilotKeys keys;
  keys.right = dx > 8;
  keys.left = dx < -8;
  keys.down = dy > 8;
  keys.up = dy < -8;
  return keys;
}
