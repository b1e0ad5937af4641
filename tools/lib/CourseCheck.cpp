/*
 * Searches a tile map as a grid of cells joined by eight steps, treating walls as closed.
 * FindFastestLap looks for the cheapest lap, CheckEnclosed floods the cells that can be reached
 * and stops at the first bad one, and ForEachCountedStep reports the steps that count a lap. The
 * two that deal with laps search over a cell together with a checkpoint flag, which Enter updates
 * on each step.
 */
#include "tools/lib/CourseCheck.h"

#include <array>
#include <map>
#include <queue>
#include <utility>

namespace {
// Cells off the map read as wall, so the searches can test a neighbour with Free before they index
// by it.
constexpr std::int32_t kOutsideTheMap = 3;  // a concrete wall
static_assert(TerrainOf(kOutsideTheMap) == Terrain::Wall);

constexpr std::array<std::pair<int, int>, 8> kSteps = {
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

std::int32_t Tile(const TTileMap& map, CourseCell c) {
  if (c.column < 0 || c.row < 0 || c.column >= kMapColumns || c.row >= kMapRows) {
    return kOutsideTheMap;
  }
  return map[static_cast<std::size_t>(MapIndex(c.column, c.row))];
}
Terrain At(const TTileMap& map, CourseCell c) {
  return TerrainOf(Tile(map, c));
}
bool Free(const TTileMap& map, CourseCell c) {
  return At(map, c) != Terrain::Wall;
}

// Pixels per frame the car reaches on the ground; the line tiles set no limit and are crossed
// at road speed.
int SpeedOn(Terrain terrain) {
  switch (terrain) {
    case Terrain::Slow:
      return kSlowTopSpeed;
    case Terrain::Boost:
      return kBoostSpeed;
    default:
      return kRoadTopSpeed;
  }
}

// A cell reached with the checkpoint passed is a different state from the same cell without it, so
// a route may cross its own path. The ordering makes the state usable as a map key.
struct State {
  CourseCell cell;
  int checkpoint;
  friend auto operator<=>(const State&, const State&) = default;
};

// The race's lap rule on entering a cell: true when the entry counts a lap.
bool Enter(Terrain ground, int& checkpoint) {
  // Finish counts only with the flag set, and clears it. Reset clears it too, so a lap needs a
  // checkpoint tile after the last reset.
  if (ground == Terrain::Finish && checkpoint == 1) {
    checkpoint = 0;
    return true;
  }
  if (ground == Terrain::Reset) checkpoint = 0;
  if (ground == Terrain::Checkpoint) checkpoint = 1;
  return false;
}
}  // namespace

// Division rounds towards zero, so 95 gives cell 2, but -31 to 31 all give cell 0.
CourseCell CellOfPoint(int x, int y) {
  return CourseCell{x / 32, y / 32};
}

// Dijkstra's search: `best` holds the lowest cost known for each state and `from` the state before
// it on that route. A negative lap.frames means that no lap has been found.
FastestLap FindFastestLap(const TTileMap& map, CourseCell start, bool on_grass, LapCost measure) {
  std::map<State, double> best;
  std::map<State, State> from;
  using Item = std::pair<double, State>;
  auto later = [](const Item& a, const Item& b) { return a.first > b.first; };
  std::priority_queue<Item, std::vector<Item>, decltype(later)> open(later);
  auto drivable = [&](CourseCell c) {
    return Free(map, c) && (on_grass || At(map, c) != Terrain::Slow);
  };
  const State first{start, 0};
  best[first] = 0;
  open.push({0, first});
  FastestLap lap;
  State last{};
  while (!open.empty()) {
    const auto [frames, state] = open.top();
    open.pop();
    // A cheaper route pushes a state again without removing its older entry, which is skipped
    // here.
    if (frames > best[state]) continue;
    // Costs leave the queue in rising order, so nothing from here on can beat the lap already
    // found.
    if (lap.frames >= 0 && frames >= lap.frames) break;
    for (const auto& [dx, dy] : kSteps) {
      const CourseCell next{state.cell.column + dx, state.cell.row + dy};
      if (!drivable(next)) continue;
      const bool diagonal = dx != 0 && dy != 0;
      // A diagonal step needs both cells beside it free of walls, so the route cannot cut a
      // corner.
      if (diagonal && (!Free(map, {next.column, state.cell.row}) ||
                       !Free(map, {state.cell.column, next.row}))) {
        continue;
      }
      const int speed = SpeedOn(At(map, next));
      // The ground being entered sets the cost of crossing 32 pixels. A diagonal reckons with one
      // pixel per frame less on each axis: at speed 9, 32 / 9 is about 3.56 frames straight and 32
      // / 8 = 4 diagonally. With LapCost::Cells, `frames` holds a length in cells instead.
      const double cost = measure == LapCost::Cells ? (diagonal ? 1.414 : 1.0)
                          : diagonal                ? 32.0 / (speed - 1)
                                                    : 32.0 / speed;
      int checkpoint = state.checkpoint;
      if (Enter(At(map, next), checkpoint)) {
        if (lap.frames < 0 || frames + cost < lap.frames) {
          lap.frames = frames + cost;
          // The finishing step is never queued, so the state before it is kept as the start of the
          // walk back.
          last = state;
        }
        continue;
      }
      const State reached{next, checkpoint};
      const auto known = best.find(reached);
      if (known != best.end() && known->second <= frames + cost) continue;
      best[reached] = frames + cost;
      from[reached] = state;
      open.push({frames + cost, reached});
    }
  }
  if (lap.frames < 0) return lap;
  std::vector<Terrain> backwards = {Terrain::Finish};
  // Follows the route back to the start state. Repeats of one kind of line tile merge, even with
  // road between them, and the reversed list ends with Finish.
  for (State s = last; !(s.cell == start && s.checkpoint == 0); s = from[s]) {
    const Terrain g = At(map, s.cell);
    if (g == Terrain::Finish || g == Terrain::Reset || g == Terrain::Checkpoint) {
      if (backwards.back() != g) backwards.push_back(g);
    }
  }
  lap.bands.assign(backwards.rbegin(), backwards.rend());
  return lap;
}

// Returns an empty string when nothing is wrong. `reached` counts the cells examined, including a
// failing one. The start must lie on the map, as it is indexed without a test. Diagonal steps pass
// between walls here, unlike in FindFastestLap.
std::string CheckEnclosed(const TTileMap& map, CourseCell start, int& reached) {
  std::vector<bool> seen(kMapCells, false);
  std::queue<CourseCell> todo;
  todo.push(start);
  seen[static_cast<std::size_t>(MapIndex(start.column, start.row))] = true;
  reached = 0;
  while (!todo.empty()) {
    const CourseCell c = todo.front();
    todo.pop();
    ++reached;
    const std::string where = std::to_string(c.column) + "," + std::to_string(c.row);
    // Column 0 and row 0 hold x and y from -31 to 31 under the race's rounding; the border
    // columns and rows would let the car step off the map. Neither may be reached.
    if (!(c.column >= 1 && c.row >= 1 && c.column <= 254 && c.row <= 254)) {
      return "the car reaches cell " + where;
    }
    if (At(map, c) == Terrain::None) {
      return "tile " + std::to_string(Tile(map, c)) + " at " + where + " has no terrain";
    }
    for (const auto& [dx, dy] : kSteps) {
      const CourseCell next{c.column + dx, c.row + dy};
      if (!Free(map, next)) continue;
      const auto index = static_cast<std::size_t>(MapIndex(next.column, next.row));
      if (seen[index]) continue;
      seen[index] = true;
      todo.push(next);
    }
  }
  return std::string();
}

void ForEachCountedStep(const TTileMap& map, CourseCell start,
                        const std::function<void(CourseCell from, CourseCell to)>& counted) {
  std::map<State, bool> seen;
  std::queue<State> todo;
  todo.push({start, 0});
  seen[{start, 0}] = true;
  while (!todo.empty()) {
    const State s = todo.front();
    todo.pop();
    for (const auto& [dx, dy] : kSteps) {
      const CourseCell next{s.cell.column + dx, s.cell.row + dy};
      if (!Free(map, next)) continue;
      int checkpoint = s.checkpoint;
      // Reported before the `seen` test, so a counted step is passed on even when it leads to a
      // known state. Each state leaves the queue once, so no pair of cells is reported twice.
      if (Enter(At(map, next), checkpoint)) counted(s.cell, next);
      const State reached{next, checkpoint};
      if (seen[reached]) continue;
      seen[reached] = true;
      todo.push(reached);
    }
  }
}
