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
#include "platform/files/Files.h"
#include "tests/BackgroundFixtures.h"
#include "tools/lib/CourseCheck.h"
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

using Cell = CourseCell;

// The race's start: PosX 128, PosY -96, reference point (PosX + 180, PosY + 192).
constexpr Cell kStart{(128 + 180) / 32, (-96 + 192) / 32};
constexpr int kStartX = 128 + 180;
constexpr int kStartY = -96 + 192;

struct Course {
  std::unique_ptr<TTileMap> map = std::make_unique<TTileMap>();
  int cells_read = 0;

  Course() {
    const auto bytes = ReadFileBytes(kSource + "/data/Corce1.map", kMaxMapFileBytes).bytes;
    cells_read = DecodeMapRuns(bytes.data(), bytes.size(), *map);
  }
  Terrain At(Cell c) const { return TerrainOf((*map)[MapIndex(c.column, c.row)]); }
};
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
  int reached = 0;
  EXPECT_EQ(CheckEnclosed(*course.map, kStart, reached), "");
  EXPECT_GT(reached, 1000);
}

TEST(Course, ALapCountsAfterTheCheckpointAndThreeTakeFortyToNinetySeconds) {
  const Course course;
  const FastestLap lap = FindFastestLap(*course.map, kStart);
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
  int counts = 0;
  ForEachCountedStep(*course.map, kStart, [&](Cell from, Cell) {
    ++counts;
    EXPECT_LT(from.column, kStart.column + 1)
        << "a lap counts from " << from.column << "," << from.row;
  });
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
