// A run to watch finds its own course among the installed ones by the course files' hash: the
// designed course and each shipped one, never another; a file that is no whole run is named.
#include "app/RunCourse.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/CourseHash.h"
#include "app/CourseList.h"
#include "tests/CurrentDir.h"
#include "tests/TempDir.h"

namespace {

BestRun OneSecondRun(std::uint64_t hash) {
  BestRun run;
  run.CourseHash = hash;
  run.Time = BestTime{0, 1, 0};
  run.Splits = {10, 30, 50, 70, 90, 100};
  run.Frames.assign(100, RunFrame{128, -96, 1});
  return run;
}

void WriteRun(const TempDir& dir, const std::vector<std::uint8_t>& bytes) {
  dir.Write("run.dat", std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

TEST(RunCourse, ARunIsWatchedOnTheCourseItWasDrivenOn) {
  // The designed course's files are read from the data folder, the game's current one.
  const CurrentDir here(VELMORTA_SOURCE_DIR "/data");
  std::ostringstream warnings;
  const std::vector<Course> courses =
      FindCourses({VELMORTA_SOURCE_DIR "/data/courses", ""}, warnings);
  ASSERT_GT(courses.size(), 1u);
  TempDir dir;
  for (std::size_t i = 0; i < courses.size(); ++i) {
    const BestRun sent =
        OneSecondRun(CourseFilesHash(courses[i].MapFile(), courses[i].PictureFile()));
    WriteRun(dir, EncodeBestRun(sent));
    BestRun run;
    std::size_t index = courses.size();
    EXPECT_EQ(FindRunCourse(dir / "run.dat", courses, run, index), "") << courses[i].Id;
    EXPECT_EQ(index, i);
    EXPECT_EQ(run, sent);
  }

  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* fault;
  } refused[] = {
      {"another course", EncodeBestRun(OneSecondRun(12345)),
       "it was driven on none of the installed courses"},
      {"no run file", {'V', 'B', 'R', 'X'}, "it is not a run file"},
  };
  for (const auto& r : refused) {
    WriteRun(dir, r.bytes);
    BestRun run;
    std::size_t index = 7;
    EXPECT_EQ(FindRunCourse(dir / "run.dat", courses, run, index), dir / "run.dat: " + r.fault)
        << r.what;
    EXPECT_EQ(index, 7u) << r.what;
    EXPECT_EQ(run, BestRun{}) << r.what;
  }
}

}  // namespace
