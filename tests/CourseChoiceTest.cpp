// Choosing a course at the title: Left and Right step through the courses, the strip names the
// chosen one where the split times show, the caption shows its record, the choice is kept in the
// INI file, and each course keeps its record apart. With the designed course alone the title
// writes exactly what it always wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CourseList.h"
#include "app/Unit1.h"
#include "platform/files/IniFiles.h"
#include "tests/GameFixture.h"
#include "tests/RecordBytes.h"
#include "tests/ShippedData.h"

namespace {
const std::string kData = ShippedData().string();

class CourseChoiceTest : public GameFixture {
 protected:
  void AddCourse(const std::string& id, const std::string& name, const std::string& start) {
    const std::filesystem::path folder = dir.path() / "courses" / id;
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(kData + "/map.bmp", folder / "map.bmp");
    std::filesystem::copy_file(kData + "/Corce1.map", folder / "Corce1.map");
    WriteFile((folder / "course.ini").string(),
              "[Course]\nName=" + name + "\nStart=" + start + "\nHeading=3\n");
  }
  // The courses as the form finds them at its start, in the run folder.
  void FindCourses() {
    form->Courses = ::FindCourses(GameCourseSources(CurrentFileLocations()), std::cerr);
    form->CourseIndex = 0;
  }
  void TitleFrameWith(int key) {
    fake->SetKey(key, true);
    form->GW1_2_TitleJob(form->GW1);
    fake->SetKey(key, false);
    form->GW1_2_TitleJob(form->GW1);
  }
  // What the title wrote on the strip, in order.
  std::vector<std::string> StripTexts() const {
    std::vector<std::string> texts;
    for (const auto& t : fake->texts) {
      texts.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + ":" + t.text);
    }
    return texts;
  }
  std::string SavedChoice() const {
    return TIniFile(dir / "velmorta.ini").ReadString("Options", "Course", "");
  }
};
}  // namespace

TEST_F(CourseChoiceTest, WithTheDesignedCourseAloneTheTitleWritesWhatItAlwaysDid) {
  std::filesystem::create_directories(dir.path() / "courses");
  FindCourses();
  ASSERT_EQ(form->Courses.size(), 1u);
  fake->texts.clear();
  form->GW1_1_TitleInit(form->GW1);
  TitleFrameWith(vk::Right);
  TitleFrameWith(vk::Left);
  EXPECT_EQ(StripTexts(), (std::vector<std::string>{"90,8:  分    、    秒", "90,8:0", "125,8:0",
                                                    "152,8:00", "230,8:残り 0 周"}));
  EXPECT_EQ(form->MapFile, "Corce1.map");
  EXPECT_EQ(form->CourseBG, "MAP");
  EXPECT_EQ(form->GetCaption(), RecordCaption({59, 59, 99}));
  EXPECT_FALSE(std::filesystem::exists(dir / "velmorta.ini"));
}

TEST_F(CourseChoiceTest, LeftAndRightStepThroughTheCoursesOncePerPress) {
  AddCourse("beta", "ﾍﾞｰﾀ", "340,100");
  AddCourse("alpha", "ｱﾙﾌｧ", "308,96");
  // A damaged course is left out and the game goes on with the others.
  AddCourse("broken", "ﾌﾞﾛｰｸﾝ", "308,96");
  std::filesystem::remove(dir.path() / "courses/broken/map.bmp");
  FindCourses();
  ASSERT_EQ(form->Courses.size(), 3u);
  form->GW1_1_TitleInit(form->GW1);
  EXPECT_EQ(form->ChosenCourse().Id, kDesignedCourseId);
  EXPECT_EQ(fake->texts.back().text, "ｺｰｽ1");
  EXPECT_EQ(fake->texts.back().x, 312);

  // Held over many frames, a key steps once.
  fake->SetKey(vk::Right, true);
  for (int i = 0; i < 5; ++i) form->GW1_2_TitleJob(form->GW1);
  fake->SetKey(vk::Right, false);
  form->GW1_2_TitleJob(form->GW1);
  EXPECT_EQ(form->ChosenCourse().Id, "alpha");
  EXPECT_EQ(fake->texts.back().text, "ｱﾙﾌｧ");
  EXPECT_EQ(SavedChoice(), "alpha");
  EXPECT_EQ(form->MapFile, "courses/alpha/Corce1.map");
  EXPECT_EQ(form->CourseBG, "courses/alpha/map");

  TitleFrameWith(vk::Right);
  EXPECT_EQ(form->ChosenCourse().Id, "beta");
  EXPECT_EQ(form->GetCaption(), RecordCaption({59, 59, 99}));
  TitleFrameWith(vk::Right);  // round to the first
  EXPECT_EQ(form->ChosenCourse().Id, kDesignedCourseId);
  TitleFrameWith(vk::Left);  // and back to the last
  EXPECT_EQ(form->ChosenCourse().Id, "beta");
  EXPECT_EQ(SavedChoice(), "beta");

  // The race starts at the course's start and heading; the name leaves the strip to the splits.
  const std::size_t texts = fake->texts.size();
  form->GW1_3_MainInit(form->GW1);
  EXPECT_EQ(form->Race.PosX, 340 - 180);
  EXPECT_EQ(form->Race.PosY, 100 - 192);
  EXPECT_EQ(form->Race.Direction, 3);
  EXPECT_TRUE(form->SplitText.empty());
  ASSERT_GT(fake->texts.size(), texts);
  EXPECT_EQ(fake->texts.back().text.find_first_not_of(' '), std::string::npos);
  EXPECT_FALSE(form->GW1->Halted());
  EXPECT_TRUE(fake->boxes.empty());
}

TEST_F(CourseChoiceTest, EachCourseKeepsItsOwnRecordAndTheDesignedOneItsFile) {
  AddCourse("alpha", "ｱﾙﾌｧ", "308,96");
  FindCourses();
  dir.Write("BestTime.dat", RecordBytes(1, 2, 3));
  form->GW1_1_TitleInit(form->GW1);
  EXPECT_EQ(form->GetCaption(), RecordCaption({1, 2, 3}));

  // The first choice of a course gives it the reset record of its own.
  TitleFrameWith(vk::Right);
  EXPECT_EQ(form->GetCaption(), RecordCaption({59, 59, 99}));
  EXPECT_EQ(dir.Read("courses/alpha/BestTime.dat"), kResetBytes);

  // A record on it goes to its file only; the ending's and the reset's file are its own.
  form->GW1_3_MainInit(form->GW1);
  form->Race.Time.Min = 0;
  form->Race.Time.Sec = 50;
  form->Race.Time.Cent = 1;
  form->Race.LapsLeft = 0;
  form->GW1_6_EndingJob(form->GW1);
  EXPECT_EQ(dir.Read("courses/alpha/BestTime.dat"), RecordBytes(0, 50, 1));
  EXPECT_EQ(dir.Read("BestTime.dat"), RecordBytes(1, 2, 3));
  form->GW1_1_TitleInit(form->GW1);
  EXPECT_EQ(form->GetCaption(), RecordCaption({0, 50, 1}));

  TitleFrameWith(vk::Left);
  EXPECT_EQ(form->GetCaption(), RecordCaption({1, 2, 3}));
  TitleFrameWith(vk::Right);
  fake->box_answer = mrYes;
  form->TimDefClick(form->TimDef);
  EXPECT_EQ(dir.Read("courses/alpha/BestTime.dat"), kResetBytes);
  EXPECT_EQ(dir.Read("BestTime.dat"), RecordBytes(1, 2, 3));
  EXPECT_FALSE(std::filesystem::exists(dir / "courses/alpha/BestRun.dat"));
}

TEST_F(CourseChoiceTest, TheKeptChoiceIsTakenAtStartAndAnUnknownOneFallsBack) {
  AddCourse("alpha", "ｱﾙﾌｧ", "308,96");
  const struct {
    const char* kept;
    const char* chosen;
  } cases[] = {{"alpha", "alpha"}, {"gone", kDesignedCourseId}, {"../alpha", kDesignedCourseId}};
  for (const auto& c : cases) {
    TIniFile(dir / "velmorta.ini").WriteString("Options", "Course", c.kept);
    form->FindInstalledCourses();
    EXPECT_EQ(form->ChosenCourse().Id, c.chosen) << c.kept;
    EXPECT_EQ(form->MapFile, form->ChosenCourse().MapFile()) << c.kept;
  }
}

TEST_F(CourseChoiceTest, TheCoursesAreFoundWhenFirstNeededNotWhenTheFormIsBuilt) {
  // Built, the form has read no course: courses added and chosen since are found by the title.
  EXPECT_TRUE(form->Courses.empty());
  AddCourse("alpha", "ｱﾙﾌｧ", "308,96");
  TIniFile(dir / "velmorta.ini").WriteString("Options", "Course", "alpha");
  form->GW1_1_TitleInit(form->GW1);
  ASSERT_EQ(form->Courses.size(), 2u);
  EXPECT_EQ(form->ChosenCourse().Id, "alpha");
  EXPECT_EQ(form->MapFile, "courses/alpha/Corce1.map");
  EXPECT_EQ(fake->texts.back().text, "ｱﾙﾌｧ");
}

TEST_F(CourseChoiceTest, AResetBeforeTheFirstTitleResetsTheChosenCoursesRecord) {
  AddCourse("alpha", "ｱﾙﾌｧ", "308,96");
  TIniFile(dir / "velmorta.ini").WriteString("Options", "Course", "alpha");
  dir.Write("BestTime.dat", RecordBytes(1, 2, 3));
  dir.Write("courses/alpha/BestTime.dat", RecordBytes(0, 50, 1));
  fake->box_answer = mrYes;
  form->TimDefClick(form->TimDef);
  EXPECT_EQ(dir.Read("courses/alpha/BestTime.dat"), kResetBytes);
  EXPECT_EQ(dir.Read("BestTime.dat"), RecordBytes(1, 2, 3));
  EXPECT_EQ(form->GetCaption(), RecordCaption({59, 59, 99}));
}

TEST(CourseCommandLine, CourseTakesANameAndListCoursesNone) {
  const ParsedCommandLine named = ParseCommandLine({"--course", "fast"});
  EXPECT_EQ(named.Error, "");
  EXPECT_EQ(named.Line.Course, std::optional<std::string>("fast"));
  EXPECT_EQ(ParseCommandLine({"--course=tight"}).Line.Course, std::optional<std::string>("tight"));
  EXPECT_EQ(ParseCommandLine({"--course"}).Error, "option '--course' needs a value (NAME)");
  EXPECT_TRUE(ParseCommandLine({"--list-courses"}).Line.ListCourses);
  EXPECT_EQ(ParseCommandLine({"--list-courses=x"}).Error, "option '--list-courses' takes no value");
}
