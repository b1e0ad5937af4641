// The game's files on this system: which folder holds them and which folders it writes in.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/files/FileLocations.h"

// The files that mark the game's data folder (any one of them does): everything the game reads
// by a bare name except the record, which the game itself may write.
const std::vector<std::string>& GameDataFiles();

// The game's folder name and its installed data folder relative to the executable.
ProgramFolders GameFolders();

// The folder of the message catalogues (LANG/LC_MESSAGES/velmorta.mo): "locale" in a data folder
// that is the current one (a build's run folder, a portable copy), else the installed one, found
// from the executable's folder as the installed data folder is.
std::string LocaleFolder(const FileLocations& where, const std::string& executable_path);

// Where the game's files are on this system, decided without changing anything.
FileLocations FindGameFiles();

// Prepares the chosen folders for a run: makes the folders the game writes in, gives a user
// with no record of their own a copy of the shipped one, and makes the data folder the current
// directory, so every file the game reads by its bare name is found there. A folder or copy
// that cannot be made is reported on warnings and the game goes on. Returns why the game cannot
// start (the data folder holds none of the game's files), empty when it can.
std::string SettleGameFiles(const FileLocations& where, std::ostream& warnings);
