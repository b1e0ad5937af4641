// The program's command line: a table of options, each with its usage line and what it sets.
// An option is written "--name", and one with a value "--name VALUE" or "--name=VALUE".
// Without arguments the game starts as always.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files/FileLocations.h"
#include "platform/text/Language.h"

// The options the program was started with.
struct CommandLine {
  bool Help = false;
  bool Version = false;
  // No ghost car of the best run in this run's races.
  bool NoGhost = false;
  // The window scale of this run (platform/present/WindowScale.h), instead of the INI file's.
  std::optional<int> Scale;
  // The course to race (app/Course.h's id), instead of the one chosen last.
  std::optional<std::string> Course;
  // Print the installed courses and exit.
  bool ListCourses = false;
  // This run starts filling the screen, whatever the INI file says.
  bool Fullscreen = false;
  // The language of this run's texts and pictures, instead of the INI file's.
  std::optional<Language> Lang;
  // Race against the run in this file (app/BestRunFile.h's layout) instead of the best run.
  std::optional<std::string> Ghost;
  // Play the run in this file on its course instead of starting at the title.
  std::optional<std::string> Replay;
  // Print the best times of the table of runs (app/RunTable.h) and exit; RecordsCourse names
  // the course asked for, none for every course.
  bool Records = false;
  std::optional<std::string> RecordsCourse;
};

struct CommandLineOption {
  const char* Name;  // with its dashes: "--help"
  // The value's name in the usage ("N"); nullptr for an option without one. A name in brackets
  // ("[COURSE]") is a value that may be left out: the next argument is taken when it is no
  // option.
  const char* Value;
  const char* Help;  // its line in the usage
  // Stores the option; returns what is wrong with the value, empty when it is good.
  std::string (*Apply)(CommandLine& line, const std::string& value);
};

// Every option, in the order the usage lists them.
std::span<const CommandLineOption> CommandLineOptions();
// An option as the usage names it: "--scale N".
std::string UsageName(const CommandLineOption& option);

// A line of the usage's other tables: what it names and what that means.
struct HelpEntry {
  const char* Name;
  const char* Meaning;
};
// The keys and what they do.
std::span<const HelpEntry> KeyHelp();
// The settings of the INI file's [Options] section.
std::span<const HelpEntry> SettingHelp();
// The game's own key table as [Keys] lines, one a state.
std::string DesignKeyTableText();

struct ParsedCommandLine {
  CommandLine Line;
  std::string Error;  // empty when every argument was understood
};

// arguments: what follows the program's name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// "--help": the usage, the keys and where the files are kept. The manual page is made from the
// same tables (tools/make_manual.cpp).
std::string UsageText(const FileLocations& where);
// "--version": the game's own version line and the build's version.
std::string VersionText();

// What the program does before it plays: prints the usage or the version (status 0), or the
// error on err (status 2). No status means the game is to start.
std::optional<int> AnswerCommandLine(const ParsedCommandLine& parsed, const FileLocations& where,
                                     std::ostream& out, std::ostream& err);

// The options of this run, for the forms to read; the defaults until the program start sets them.
const CommandLine& StartOptions();
void UseStartOptions(const CommandLine& line);
