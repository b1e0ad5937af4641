// The switches of the additions to the race: the ghost of the best run, the split times and the
// table of finished races (app/RunTable.h). Each is on unless the INI file's [Options] section
// says Ghost=0, Splits=0 or History=0; the command line "--no-ghost" turns the ghost off for one
// run, and "--ghost FILE" on. With the ghost and the split times both off in the INI file no
// best run is kept.
//
// The same section holds the window scale: Scale=0 (automatic, also when missing) or 1 to 8
// (platform/present/WindowScale.h); "--scale N" sets it for one run. Fullscreen=1 starts the game
// filling the screen, Fullscreen=0 (also when missing) in its window; "--fullscreen" starts it
// filling the screen for one run. F11 and Alt+Enter switch it and keep the choice there.
//
// Language=ja (also when missing) or en chooses the language of the texts and pictures;
// "--lang" chooses it for one run.
#pragma once

#include <string>

#include "platform/text/Language.h"

struct GameOptions {
  bool Ghost = true;
  bool Splits = true;
  bool History = true;
  bool KeepBestRun = true;
};

// The switches as the INI file and the command line of this run (app/CommandLine.h) set them.
GameOptions ReadGameOptions(const std::string& ini_file);

// The window scale setting of this run; an unreadable Scale line is reported on stderr and
// taken as automatic.
int ReadScaleOption(const std::string& ini_file);
// Keeps a setting the player chose; raises EIniFileException when the file cannot be written.
void WriteScaleOption(const std::string& ini_file, int setting);

// Whether this run starts filling the screen; an unreadable Fullscreen line is reported on
// stderr and taken as 0.
bool ReadFullscreenOption(const std::string& ini_file);
// Keeps the player's choice; raises EIniFileException when the file cannot be written.
void WriteFullscreenOption(const std::string& ini_file, bool on);

// The language this run wants; an unreadable Language line is reported on stderr and taken as
// Japanese. Nothing chooses from the system's locale: the game is Japanese unless told.
Language ReadLanguageOption(const std::string& ini_file);
