#include "app/Program.h"

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CourseList.h"
#include "app/GameFiles.h"
#include "app/GameOptions.h"
#include "app/LocalFiles.h"
#include "app/ProductName.h"
#include "app/RunCourse.h"
#include "app/RunTable.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "platform/files/FileLocations.h"
#include "platform/files/FileNames.h"
#include "platform/forms/Forms.h"
#include "platform/services/ProgramName.h"
#include "platform/text/Language.h"

namespace {

// After the data folder became the current one, where the English pictures are looked for.
void ChooseLanguage(const FileLocations& where) {
  const Language wanted = ReadLanguageOption(where.IniFile);
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::absolute(LocaleFolder(where, ExecutablePath()), error);
  const Language language = UseLanguage(wanted, kProgramName, folder.string());
  if (language != wanted) {
    std::cerr << "velmorta: no " << LanguageCode(wanted) << " message catalogue in "
              << folder.string() << "; the game is in Japanese\n";
  }
  ChooseLocalFiles(language);
}

}  // namespace

int RunVelmorta(Backend& backend) {
  Backend* const previous = InstallBackend(&backend);
  {
    TApplication application;
    Application->Initialize();
    Application->Title = kApplicationTitle;
    // Before the first window: the scale applies from its first showing on.
    const std::string ini_file = IniFilePath();
    backend.SetWindowScale(ReadScaleOption(ini_file),
                           [ini_file](int setting) { WriteScaleOption(ini_file, setting); });
    backend.SetFullscreen(ReadFullscreenOption(ini_file),
                          [ini_file](bool on) { WriteFullscreenOption(ini_file, on); });
    Application->CreateForm(Form1);
    Application->CreateForm(AboutBox);
    Application->CreateForm(OKBottomDlg1);
    Application->Run();
  }
  Form1 = nullptr;
  AboutBox = nullptr;
  OKBottomDlg1 = nullptr;
  InstallBackend(previous);
  return 0;
}

int VelmortaMain(int argc, char** argv, const DisplayOpener& open_display) {
  SetProgramName(kProgramName);
  const ParsedCommandLine parsed =
      ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  const FileLocations where = FindGameFiles();
  if (const auto status = AnswerCommandLine(parsed, where, std::cout, std::cerr)) return *status;
  if (parsed.Line.ListCourses) {
    std::cout << CourseListText(FindCourses(GameCourseSources(where), std::cerr));
    return 0;
  }
  if (parsed.Line.Records) {
    std::cout << RecordsText(ReadRunTable(PathIn(where.RecordFolder, kRunTableName), std::cerr),
                             parsed.Line.RecordsCourse);
    return 0;
  }
  if (parsed.Line.Course) {
    // The faults of the courses are told once, when the game finds them itself.
    std::ostringstream quiet;
    if (FindCourseIndex(FindCourses(GameCourseSources(where), quiet), *parsed.Line.Course) < 0) {
      std::cerr << "velmorta: there is no course '" << *parsed.Line.Course
                << "'; 'velmorta --list-courses' lists them\n";
      return 2;
    }
  }
  // The game reads its files from the data folder, made the current one below: a run file
  // named on the command line is named from where the player is.
  CommandLine line = parsed.Line;
  for (std::optional<std::string>* run_file : {&line.Ghost, &line.Replay}) {
    if (*run_file) **run_file = std::filesystem::absolute(**run_file).string();
  }
  UseStartOptions(line);
  if (line.Replay) {
    // A run file that cannot be used is told before any window opens; its course is found once
    // the data folder is known.
    BestRun run;
    const RunFileProblem problem = ReadRunFile(*line.Replay, run);
    if (problem != RunFileProblem::None) {
      std::cerr << "velmorta: cannot watch " << *line.Replay << ": " << Describe(problem) << "\n";
      return 1;
    }
  }

  const std::unique_ptr<Backend> backend = open_display(kApplicationTitle);
  const std::string wrong = SettleGameFiles(where, std::cerr);
  if (!wrong.empty()) {
    std::cerr << "velmorta: " << wrong << "\n";
    return 1;
  }
  UseFileLocations(where);
  ChooseLanguage(where);
  if (line.Replay) {
    // The course files are read from the data folder, which is now the current one.
    std::ostringstream quiet;
    BestRun run;
    std::size_t course = 0;
    const std::string fault =
        FindRunCourse(*line.Replay, FindCourses(GameCourseSources(where), quiet), run, course);
    if (!fault.empty()) {
      std::cerr << "velmorta: cannot watch " << fault << "\n";
      return 1;
    }
  }
  return RunVelmorta(*backend);
}
