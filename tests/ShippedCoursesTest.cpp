// The courses shipped beside the designed one, each checked as the designed one is: it loads,
// its made files are current, it is fair (the walls hold the car, the fastest counted lap is the
// whole circuit and no faster than its road allows, a lap counts only when the line is crossed
// forwards) and the test driver finishes three laps on it in the game.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Course.h"
#include "app/CourseList.h"
#include "app/TmxMap.h"
#include "app/Unit1.h"
#include "engine/MapFile.h"
#include "engine/TfoBG.h"
#include "platform/files/Files.h"
#include "tests/GameFixture.h"
#include "tests/autopilot/Autopilot.h"
#include "tools/lib/BmpWriter.h"
#include "tools/lib/CourseCheck.h"
#include "tools/lib/MapEncoder.h"
#include "tools/lib/TileSheet.h"

// For the test messages (tests/CourseTest.cpp).
std::ostream& operator<<(std::ostream& out, Terrain terrain);

namespace {
const std::string kSource = VELMORTA_SOURCE_DIR;
const char* const kShipped[] = {"tight", "fast", "boost", "eight"};

Course Load(const std::string& id) {
  Course course;
  EXPECT_EQ(LoadCourse(kSource + "/data/courses/" + id, id, course), "") << id;
  return course;
}

// The step along a heading, 1 right to 8 up-right, clockwise.
std::pair<int, int> HeadingStep(int heading) {
  constexpr int kSteps[8][2] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  return {kSteps[heading - 1][0], kSteps[heading - 1][1]};
}
}  // namespace

TEST(ShippedCourses, AllLoadInTheirOrderAfterTheDesignedOne) {
  std::ostringstream warnings;
  const std::vector<Course> courses = FindCourses({kSource + "/data/courses", ""}, warnings);
  EXPECT_EQ(warnings.str(), "");
  std::vector<std::string> ids;
  for (const Course& course : courses) ids.push_back(course.Id);
  EXPECT_EQ(ids, (std::vector<std::string>{kDesignedCourseId, "boost", "eight", "fast", "tight"}));
  for (const Course& course : courses) {
    EXPECT_FALSE(course.Name.empty()) << course.Id;
    EXPECT_FALSE(course.NameEn.empty()) << course.Id;
  }
}

TEST(ShippedCourses, TheMadeFilesMatchTheirSources) {
  const std::vector<std::uint8_t> sheet = EncodeBmp8(PaintTileSheet());
  for (const std::string id : kShipped) {
    const FileBytes tmx =
        ReadFileBytes(kSource + "/tools/courses/" + id + ".tmx", kMaxTmxFileBytes);
    ASSERT_EQ(tmx.error, 0) << id;
    auto map = std::make_unique<TTileMap>();
    ASSERT_EQ(ReadTmxMap(tmx.bytes.data(), tmx.bytes.size(), *map), "") << id;
    const std::string made = kSource + "/data/courses/" + id;
    EXPECT_TRUE(ReadFileBytes(made + "/Corce1.map", kMaxMapFileBytes).bytes == EncodeMapRuns(*map))
        << made << "/Corce1.map is out of date: build the target course_data";
    EXPECT_TRUE(ReadFileBytes(made + "/map.bmp", TfoBG::MaxFileBytes).bytes == sheet)
        << made << "/map.bmp is out of date: build the target course_data";
  }
}

TEST(ShippedCourses, EachIsFair) {
  for (const std::string id : kShipped) {
    const Course course = Load(id);
    ASSERT_TRUE(course.Cells) << id;
    const TTileMap& map = *course.Cells;
    const CourseCell start = CellOfPoint(course.StartX, course.StartY);

    int reached = 0;
    EXPECT_EQ(CheckEnclosed(map, start, reached), "") << id;

    // The fastest counted lap goes over the line (not counted at the start), the reset band,
    // the checkpoint and the line again: the whole circuit. Cutting over the grass is never
    // faster than the circuit the road lays out.
    const FastestLap lap = FindFastestLap(map, start);
    const FastestLap circuit = FindFastestLap(map, start, false);
    ASSERT_GT(circuit.frames, 0) << id << ": no lap can be driven on the road";
    EXPECT_EQ(lap.bands, (std::vector<Terrain>{Terrain::Finish, Terrain::Reset, Terrain::Checkpoint,
                                               Terrain::Finish}))
        << id;
    EXPECT_GE(lap.frames, circuit.frames) << id << ": a lap over the grass beats the circuit";
    // Nor is there a shorter way to count a lap, such as touching the checkpoint from the wrong
    // side and turning back: the shortest one is the circuit too.
    EXPECT_EQ(FindFastestLap(map, start, true, LapCost::Cells).bands, lap.bands) << id;
    RecordProperty(id + "_lap_hundredths", std::to_string(lap.frames));

    // Every way of counting a lap, backwards or forwards, in any state: the step onto the line
    // goes along the start's heading, from the start's side.
    const auto [hx, hy] = HeadingStep(course.Heading);
    int counts = 0;
    ForEachCountedStep(map, start, [&, hx = hx, hy = hy](CourseCell from, CourseCell to) {
      ++counts;
      EXPECT_GT((to.column - from.column) * hx + (to.row - from.row) * hy, 0)
          << id << ": a lap counts from " << from.column << "," << from.row << " onto " << to.column
          << "," << to.row;
    });
    EXPECT_GT(counts, 0) << id;
  }
}

namespace {
class ShippedCourseRaceTest : public GameFixture {};
}  // namespace

TEST_F(ShippedCourseRaceTest, TheTestDriverFinishesThreeLapsOnEach) {
  form->Courses = FindCourses({kSource + "/data/courses", ""}, std::cerr);
  for (const std::string id : kShipped) {
    const int index = FindCourseIndex(form->Courses, id);
    ASSERT_GE(index, 0) << id;
    form->CourseIndex = static_cast<std::size_t>(index);
    form->GW1_1_TitleInit(form->GW1);
    form->GW1_3_MainInit(form->GW1);
    form->StartCount = 3;
    Autopilot pilot([this](int c, int r) {
      return form->GW1->MapCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
    });
    int frames = 0;
    int laps = 0;
    int laps_left = form->Race.LapsLeft;
    while (form->Race.LapsLeft > 0 && frames < 30000) {
      SteerWith(pilot);
      form->GW1_4_MainJob(form->GW1);
      form->GW1->DrawObjects();
      ++frames;
      if (form->Race.LapsLeft != laps_left) {
        laps_left = form->Race.LapsLeft;
        ++laps;
      }
    }
    EXPECT_EQ(form->Race.LapsLeft, 0) << id << ": after " << frames << " frames at "
                                      << form->Race.PosX + 180 << ", " << form->Race.PosY + 192;
    EXPECT_EQ(laps, 3) << id;
    EXPECT_EQ((form->Race.Time.Min * 60 + form->Race.Time.Sec) * 100 + form->Race.Time.Cent, frames)
        << id;
    RecordProperty(id + "_three_laps_hundredths", std::to_string(frames));
    EXPECT_FALSE(form->GW1->Halted()) << id;
    EXPECT_TRUE(fake->boxes.empty()) << id;
    form->GW1->StartTitle();
  }
}
