// Where a program's files are: the folder its data are read from, the folder it keeps its record
// in, and its INI file.
//
// A folder that holds any of the program's data files (the run folder of a build, a portable
// copy, even one that lost some of its files) is used as it always was: everything is read and
// written there by bare names and the INI file lies beside the executable. Anywhere else the data
// come from the installed data folder, found from the executable's own location, and what the
// program writes goes to the user's folders of the XDG base directories, for every user, root
// too: $XDG_DATA_HOME/<name>/ for the record (default ~/.local/share) and
// $XDG_CONFIG_HOME/<name>/<name>.ini (default ~/.config). The latter also holds the INI file of
// a portable folder whose executable's folder cannot be written.
#pragma once

#include <string>
#include <vector>

// The program's folders. An empty folder is the current directory.
struct FileLocations {
  std::string DataFolder;
  std::string RecordFolder;
  std::string IniFile;
  friend bool operator==(const FileLocations&, const FileLocations&) = default;
};

// What the choice depends on, as the system tells it.
struct LocationFacts {
  std::string ExecutablePath;  // absolute; empty when unknown
  // Whether the folder holds any one of the data files.
  bool CurrentFolderHoldsData = false;
  bool InstalledFolderHoldsData = false;
  bool ExecutableFolderWritable = false;
  std::string Home;         // the user's home folder
  std::string XdgDataHome;  // the variables as set; empty or relative ones are ignored
  std::string XdgConfigHome;
};

// The program's own names: its folder name under the XDG folders and the installed data
// folder relative to the executable's folder (such as "../share/NAME").
struct ProgramFolders {
  std::string Name;
  std::string DataFromExecutable;
};

// The installed data folder of an executable.
std::string InstalledDataFolder(const std::string& executable_path, const ProgramFolders& names);

// Whether the folder holds any one of the files. One is enough: a folder that lost some of them
// is still the program's folder, and each missing file is reported where it is used.
bool FolderHoldsAny(const std::string& folder, const std::vector<std::string>& files);

// The folders chosen for the facts. Neither folder holding any data file leaves everything in
// the current directory, where the program finds none of them and says so.
FileLocations ChooseFileLocations(const LocationFacts& facts, const ProgramFolders& names);

// The facts of this process; data_files are the names that mark the data folder.
LocationFacts ObserveLocationFacts(const std::vector<std::string>& data_files,
                                   const ProgramFolders& names);

// The locations the program uses. Until a program sets them, they are the current directory
// and the INI file beside the executable.
const FileLocations& CurrentFileLocations();
void UseFileLocations(FileLocations locations);

// The INI file of the program.
std::string IniFilePath();
// The folder the record is kept in ("" for the current directory), and a file of that name in
// it: a bare name in the current directory, a path elsewhere.
std::string RecordFolder();
std::string RecordFile(const std::string& name);

// A file in a folder of FileLocations: the bare name in the current directory ("").
std::string PathIn(const std::string& folder, const std::string& name);
