// The courses beside the designed one: which are installed, which is chosen, and where each
// keeps its record. With the designed course alone nothing here shows or changes.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "app/CourseList.h"
#include "app/InOutError.h"
#include "app/RunCourse.h"
#include "app/Unit1.h"
#include "platform/files/FileLocations.h"
#include "platform/files/IniFiles.h"
#include "platform/text/Language.h"

void TForm1::FindInstalledCourses() {
  Courses = FindCourses(GameCourseSources(CurrentFileLocations()), std::cerr);
  if (const auto& replay = StartOptions().Replay) {
    std::size_t index = 0;
    const std::string fault = FindRunCourse(*replay, Courses, Replay, index);
    if (fault.empty()) {
      // Watching a run chooses nothing: the INI file keeps the course chosen last.
      UseCourse(index);
      ReplayPending = true;
      return;
    }
    std::fprintf(stderr, "velmorta: cannot watch %s\n", fault.c_str());
  }
  const TIniFile ini(SavePosIni1->IniFileName());
  const std::string wanted = StartOptions().Course
                                 ? *StartOptions().Course
                                 : ini.ReadString("Options", "Course", kDesignedCourseId);
  const int index = FindCourseIndex(Courses, wanted);
  if (index < 0) {
    std::fprintf(stderr, "velmorta: [Options] Course=%s: no such course; racing %s\n",
                 wanted.c_str(), kDesignedCourseId);
  }
  UseCourse(index < 0 ? 0 : static_cast<std::size_t>(index));
  if (StartOptions().Course && index >= 0) KeepCourseChoice();
}

void TForm1::KeepCourseChoice() {
  try {
    TIniFile(SavePosIni1->IniFileName()).WriteString("Options", "Course", ChosenCourse().Id);
  } catch (const EIniFileException& error) {
    std::fprintf(stderr, "velmorta: the chosen course is not kept: %s\n", error.what());
  }
}

void TForm1::UseCourse(std::size_t index) {
  CourseIndex = index;
  MapFile = ChosenCourse().MapFile();
  CourseBG = ChosenCourse().PictureName();
}

std::string TForm1::CourseRecordFile(const std::string& name) {
  return PathIn(CourseRecordFolder(RecordFolder(), ChosenCourse()), name);
}

void TForm1::ChooseCourseByKeys() {
  if (Courses.size() < 2) return;
  const bool left = InputDown(isLeft);
  const bool right = InputDown(isRight);
  const bool held = left != right;
  if (held && !CourseKeyHeld) {
    const std::size_t count = Courses.size();
    UseCourse((CourseIndex + (right ? 1 : count - 1)) % count);
    PrepareCourseRecord();
    ReadRecord();
    ShowCourseName();
    KeepCourseChoice();
  }
  CourseKeyHeld = held;
}

void TForm1::ShowCourseName() {
  if (Courses.size() < 2) return;
  // The name takes the place of a split time: the same blanking removes the one before.
  ClearSplit();
  const Course& course = ChosenCourse();
  SplitText = CurrentLanguage() == Language::English && !course.NameEn.empty() ? course.NameEn
                                                                               : course.Name;
  Canvas()->TextOut(kSplitX, kSplitY, SplitText);
}

void TForm1::PrepareCourseRecord() {
  if (ChosenCourse().Designed()) return;
  const std::string folder = CourseRecordFolder(RecordFolder(), ChosenCourse());
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    std::fprintf(stderr, "velmorta: cannot make the folder %s: %s\n", folder.c_str(),
                 made.message().c_str());
    return;
  }
  try {
    CreateBestTimeIfMissing(CourseRecordFile("BestTime.dat"), kResetRecord);
  } catch (const EInOutError& error) {
    Application->HandleException(error);
  }
}

void TForm1::ReadRecord() {
  // An unreadable record is reported and the title goes on with the record held so far, so the
  // game stays playable and a better time writes the file anew.
  try {
    Record = ReadBestTime(CourseRecordFile("BestTime.dat"));
  } catch (const EInOutError& error) {
    Application->HandleException(error);
    return;
  }
  SetRecordCaption();
}
