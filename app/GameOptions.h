// The switches of the additions to the race: the ghost of the best run and the split times.
// Both are on unless the INI file's [Options] section says Ghost=0 or Splits=0; the command line
// "--no-ghost" turns the ghost off for one run.
#pragma once

#include <string>

struct GameOptions {
  bool Ghost = true;
  bool Splits = true;
};

// The switches as the INI file and the command line of this run (app/CommandLine.h) set them.
GameOptions ReadGameOptions(const std::string& ini_file);
