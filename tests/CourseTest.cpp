// The course check: data/Corce1.map read by the race's tile rules. A lap can be driven from the
// start, the walls hold the car inside non-negative course coordinates, and a lap counts only
// when the finish line is reached from the start's side after the checkpoint.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <ostream>
#include <queue>
#include <sstream>
#include <vector>

#include "app/Terrain.h"
#include "engine/MapFile.h"
#include "engine/TfoBG.h"
#include "platform/Files.h"
#include "tests/BackgroundFixtures.h"
#include "tools/lib/CourseText.h"
#include "tools/lib/MapEncoder.h"
#include "tools/lib/TileSheet.h"

// For the test messages.
std::ostream& operator<<(std::ostream& out, Terrain terrain) {
  static const char* const kNames[] = {"none",   "slow",  "road",       "wall",
                                       "finish", "reset", "checkpoint", "boost"};
  return out << kNames[static_cast<int>(terrain)];
}

namespace {
const std::string kSource = VELMORTA_SOURCE_DIR;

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

struct Cell {
  int column, row;
  friend bool operator<(const Cell& a, const Cell& b) {
    return a.column != b.column ? a.column < b.column : a.row < b.row;
  }
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The race's start: PosX 128, PosY -96, reference point (PosX + 180, PosY + 192).
constexpr Cell kStart{(128 + 180) / 32, (-96 + 192) / 32};
constexpr int kStartX = 128 + 180;
constexpr int kStartY = -96 + 192;

constexpr std::int32_t kOutsideTheMap = 3;  // a concrete wall
static_assert(TerrainOf(kOutsideTheMap) == Terrain::Wall);

struct Course {
  std::unique_ptr<TTileMap> map = std::make_unique<TTileMap>();
  int cells_read = 0;

  Course() {
    const auto bytes = ReadFileBytes(kSource + "/data/Corce1.map", kMaxMapFileBytes).bytes;
    cells_read = DecodeMapRuns(bytes.data(), bytes.size(), *map);
  }
  // Cells outside the 256 × 256 map count as walls here; the closure check reports any
  // reachable cell at the map's border, from which the car could step beyond it.
  std::int32_t Tile(Cell c) const {
    if (c.column < 0 || c.row < 0 || c.column > 255 || c.row > 255) return kOutsideTheMap;
    return (*map)[MapIndex(c.column, c.row)];
  }
  Terrain At(Cell c) const { return TerrainOf(Tile(c)); }
  bool Free(Cell c) const { return At(c) != Terrain::Wall; }
};

// A car moves at most 13 pixels along each axis in a frame (a boost's 12, plus one where no
// limit applies), less than a cell: from one frame to the next its cell changes by at most one
// column and one row, diagonals included.
constexpr std::array<std::pair<int, int>, 8> kSteps = {
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

struct State {
  Cell cell;
  int checkpoint;
  friend bool operator<(const State& a, const State& b) {
    return a.cell == b.cell ? a.checkpoint < b.checkpoint : a.cell < b.cell;
  }
};

// The race's lap rule on entering a cell: true when the entry counts a lap.
bool Enter(Terrain ground, int& checkpoint) {
  if (ground == Terrain::Finish && checkpoint == 1) {
    checkpoint = 0;
    return true;
  }
  if (ground == Terrain::Reset) checkpoint = 0;
  if (ground == Terrain::Checkpoint) checkpoint = 1;
  return false;
}

struct Lap {
  double frames = -1;          // the fastest counted lap from the start, -1 when none
  std::vector<Terrain> bands;  // the line tiles entered on it, in order
};

// The fastest drive from the start to a counted lap, over cells: a straight step costs
// 32 / speed frames, a diagonal one 32 / (speed - 1) (a held diagonal moves speed - 1 along
// each axis), and a diagonal step is taken only where both cells beside it are free, so the
// car does not brush a wall's corner.
Lap FastestLap(const Course& course) {
  std::map<State, double> best;
  std::map<State, State> from;
  using Item = std::pair<double, State>;
  auto later = [](const Item& a, const Item& b) { return a.first > b.first; };
  std::priority_queue<Item, std::vector<Item>, decltype(later)> open(later);
  const State start{kStart, 0};
  best[start] = 0;
  open.push({0, start});
  Lap lap;
  State last{};
  while (!open.empty()) {
    const auto [frames, state] = open.top();
    open.pop();
    if (frames > best[state]) continue;
    if (lap.frames >= 0 && frames >= lap.frames) break;
    for (const auto& [dx, dy] : kSteps) {
      const Cell next{state.cell.column + dx, state.cell.row + dy};
      if (!course.Free(next)) continue;
      const bool diagonal = dx != 0 && dy != 0;
      if (diagonal && (!course.Free({next.column, state.cell.row}) ||
                       !course.Free({state.cell.column, next.row}))) {
        continue;
      }
      const int speed = SpeedOn(course.At(next));
      const double cost = diagonal ? 32.0 / (speed - 1) : 32.0 / speed;
      int checkpoint = state.checkpoint;
      if (Enter(course.At(next), checkpoint)) {
        if (lap.frames < 0 || frames + cost < lap.frames) {
          lap.frames = frames + cost;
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
  for (State s = last; !(s.cell == kStart && s.checkpoint == 0); s = from[s]) {
    const Terrain g = course.At(s.cell);
    if (g == Terrain::Finish || g == Terrain::Reset || g == Terrain::Checkpoint) {
      if (backwards.back() != g) backwards.push_back(g);
    }
  }
  lap.bands.assign(backwards.rbegin(), backwards.rend());
  return lap;
}
}  // namespace

TEST(Course, TheCarStartsOnRoadJustBeforeTheFinishLine) {
  const Course course;
  ASSERT_EQ(course.cells_read, kMapCells);
  EXPECT_EQ(kStartX, 308);
  EXPECT_EQ(kStartY, 96);
  EXPECT_EQ(kStart, (Cell{9, 3}));
  EXPECT_EQ(course.At(kStart), Terrain::Road);
  EXPECT_EQ(course.At({10, 3}), Terrain::Finish);  // heading right, the next cell
}

TEST(Course, WallsEncloseEverythingTheCarCanReach) {
  const Course course;
  std::vector<bool> seen(kMapCells, false);
  std::queue<Cell> todo;
  todo.push(kStart);
  seen[MapIndex(kStart.column, kStart.row)] = true;
  int reached = 0;
  while (!todo.empty()) {
    const Cell c = todo.front();
    todo.pop();
    ++reached;
    // Column 0 and row 0 hold x and y from -31 to 31 under the race's rounding; the border
    // columns and rows would let the car step off the map. Neither may be reached.
    ASSERT_TRUE(c.column >= 1 && c.row >= 1 && c.column <= 254 && c.row <= 254)
        << "the car reaches cell " << c.column << "," << c.row;
    ASSERT_NE(course.At(c), Terrain::None)
        << "tile " << course.Tile(c) << " at " << c.column << "," << c.row << " has no terrain";
    for (const auto& [dx, dy] : kSteps) {
      const Cell next{c.column + dx, c.row + dy};
      if (!course.Free(next) || seen[MapIndex(next.column, next.row)]) continue;
      seen[MapIndex(next.column, next.row)] = true;
      todo.push(next);
    }
  }
  EXPECT_GT(reached, 1000);
}

TEST(Course, ALapCountsAfterTheCheckpointAndThreeTakeFortyToNinetySeconds) {
  const Course course;
  const Lap lap = FastestLap(course);
  ASSERT_GT(lap.frames, 0) << "no lap can be driven";
  // A full circuit: over the line at the start (not counted), through the reset band, then
  // the checkpoint, then the line again. Reversing from the start to the checkpoint and
  // turning back is slower, or it would be the fastest lap.
  const std::vector<Terrain> circuit = {Terrain::Finish, Terrain::Reset, Terrain::Checkpoint,
                                        Terrain::Finish};
  EXPECT_EQ(lap.bands, circuit);
  // The clock counts one hundredth per race frame; the search's driving is ideal.
  const double seconds = 3 * lap.frames / 100;
  EXPECT_GE(seconds, 40);
  EXPECT_LE(seconds, 90);
  RecordProperty("three_laps_seconds", std::to_string(seconds));
}

TEST(Course, ReversingOverTheLineNeverCounts) {
  // Every state the car can be in: a lap counts only on entering the finish line from the
  // start's side (left of it); reaching the line from the right means crossing the reset band.
  const Course course;
  std::map<State, bool> seen;
  std::queue<State> todo;
  todo.push({kStart, 0});
  seen[{kStart, 0}] = true;
  int counts = 0;
  while (!todo.empty()) {
    const State s = todo.front();
    todo.pop();
    for (const auto& [dx, dy] : kSteps) {
      const Cell next{s.cell.column + dx, s.cell.row + dy};
      if (!course.Free(next)) continue;
      int checkpoint = s.checkpoint;
      if (Enter(course.At(next), checkpoint)) {
        ++counts;
        ASSERT_LT(s.cell.column, kStart.column + 1)
            << "a lap counts from " << s.cell.column << "," << s.cell.row;
      }
      const State reached{next, checkpoint};
      if (seen[reached]) continue;
      seen[reached] = true;
      todo.push(reached);
    }
  }
  EXPECT_GT(counts, 0);
}

TEST(Course, TheMadeFilesMatchTheirSources) {
  std::ifstream text_file(kSource + "/tools/course/Corce1.txt");
  std::ostringstream text;
  text << text_file.rdbuf();
  auto map = std::make_unique<TTileMap>();
  std::string error;
  ASSERT_TRUE(ParseCourseText(text.str(), *map, error)) << error;
  EXPECT_TRUE(ReadFileBytes(kSource + "/data/Corce1.map", kMaxMapFileBytes).bytes ==
              EncodeMapRuns(*map))
      << "data/Corce1.map is out of date: build the target course_data";
  EXPECT_TRUE(ReadFileBytes(kSource + "/data/map.bmp", TfoBG::MaxFileBytes).bytes ==
              EncodeBmp8(PaintTileSheet()))
      << "data/map.bmp is out of date: build the target course_data";
}

TEST(Course, ThePictureLoadsWithoutLossAndHoldsEveryTileTheMapNames) {
  TfoBG picture;
  ASSERT_EQ(picture.LoadBmp(kSource + "/data/map.bmp", GeneratedPalette(), 0), "");
  ASSERT_EQ(picture.TileCount(), kTileSheetTiles);
  const Picture8 sheet = PaintTileSheet();
  for (int n = 0; n < kTileSheetTiles; ++n) {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const int sx = n % kTileSheetColumns * 32 + x;
        const int sy = n / kTileSheetColumns * 32 + y;
        ASSERT_EQ(picture.TileTop[n * 1024 + y * 32 + x],
                  sheet.pixels[static_cast<std::size_t>(sy * sheet.width + sx)]);
      }
    }
  }
  const Course course;
  std::vector<std::uint8_t> plane(8192 * 64);
  for (int top = 0; top < 8192; top += 64) {
    ASSERT_FALSE(picture.DrawMap(*course.map, FrameView{plane.data(), 8192, 8192, 64}, 0, top))
        << "a cell in rows from " << top / 32 << " names no tile";
  }
}
