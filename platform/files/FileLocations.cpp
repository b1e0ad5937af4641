/*
 * Decides where the program reads its data and keeps its record and INI file, and holds that
 * decision for the whole process. ObserveLocationFacts asks the system, ChooseFileLocations works
 * out the folders from those facts alone, and UseFileLocations stores the result that IniFilePath,
 * RecordFolder and RecordFile read. Paths asked for before UseFileLocations come from the design
 * locations.
 */
#include "platform/files/FileLocations.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files/FileNames.h"
#include "platform/files/Files.h"

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  // A slash at position 0 is the root folder itself: "/game" gives "/", since an empty result
  // would mean the current directory.
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsAbsolute(const std::string& path) {
  return !path.empty() && path.front() == '/';
}

// An XDG variable counts only when it holds an absolute path; otherwise its default under home.
std::string XdgFolder(const std::string& variable, const std::string& home,
                      const char* default_below_home) {
  return IsAbsolute(variable) ? variable : PathIn(home, default_below_home);
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  const std::string home = Variable("HOME");
  // An unset or relative HOME is passed over for the password database's entry for the real user.
  if (IsAbsolute(home)) return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

FileLocations DesignLocations(const std::string& executable_path) {
  return FileLocations{"", "", ChangeFileExt(executable_path, ".ini")};
}

FileLocations& Current() {
  // Built on the first call; later calls return the same object, which UseFileLocations
  // overwrites.
  static FileLocations locations = DesignLocations(ExecutablePath());
  return locations;
}

}  // namespace

std::string InstalledDataFolder(const std::string& executable_path, const ProgramFolders& names) {
  const std::string folder = FolderOf(executable_path);
  // With "../share/game", the executable "/usr/bin/game" leads to "/usr/share/game"; an unknown
  // executable leads nowhere.
  if (folder.empty()) return std::string();
  // The executable's path has no links left in it, so "bin/.." may be folded away.
  return std::filesystem::path(PathIn(folder, names.DataFromExecutable))
      .lexically_normal()
      .string();
}

bool FolderHoldsAny(const std::string& folder, const std::vector<std::string>& files) {
  for (const std::string& name : files) {
    if (NameExists(PathIn(folder, name))) return true;
  }
  return false;
}

FileLocations ChooseFileLocations(const LocationFacts& facts, const ProgramFolders& names) {
  FileLocations locations = DesignLocations(facts.ExecutablePath);
  const std::string user_ini = PathIn(XdgFolder(facts.XdgConfigHome, facts.Home, ".config"),
                                      names.Name + "/" + names.Name + ".ini");
  // With no executable path the design INI name would be a bare ".ini", so the user's file is
  // taken then too.
  if (!facts.ExecutableFolderWritable || facts.ExecutablePath.empty()) {
    locations.IniFile = user_ini;
  }
  // Data in the current folder win even when the installed folder holds some as well.
  if (facts.CurrentFolderHoldsData || !facts.InstalledFolderHoldsData ||
      facts.ExecutablePath.empty()) {
    return locations;
  }
  // An installed game writes nothing beside itself, even where it could (as root).
  locations.DataFolder = InstalledDataFolder(facts.ExecutablePath, names);
  locations.RecordFolder =
      PathIn(XdgFolder(facts.XdgDataHome, facts.Home, ".local/share"), names.Name);
  locations.IniFile = user_ini;
  return locations;
}

LocationFacts ObserveLocationFacts(const std::vector<std::string>& data_files,
                                   const ProgramFolders& names) {
  LocationFacts facts;
  facts.ExecutablePath = ExecutablePath();
  facts.CurrentFolderHoldsData = FolderHoldsAny("", data_files);
  const std::string installed = InstalledDataFolder(facts.ExecutablePath, names);
  // The empty check comes first because FolderHoldsAny would take "" for the current directory.
  facts.InstalledFolderHoldsData = !installed.empty() && FolderHoldsAny(installed, data_files);
  const std::string executable_folder = FolderOf(facts.ExecutablePath);
  facts.ExecutableFolderWritable =
      !executable_folder.empty() && ::access(executable_folder.c_str(), W_OK) == 0;
  facts.Home = HomeFolder();
  facts.XdgDataHome = Variable("XDG_DATA_HOME");
  facts.XdgConfigHome = Variable("XDG_CONFIG_HOME");
  return facts;
}

const FileLocations& CurrentFileLocations() {
  return Current();
}

void UseFileLocations(FileLocations locations) {
  Current() = std::move(locations);
}

std::string IniFilePath() {
  return Current().IniFile;
}

std::string RecordFolder() {
  return Current().RecordFolder;
}

std::string RecordFile(const std::string& name) {
  return PathIn(Current().RecordFolder, name);
}

std::string PathIn(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // A folder that already ends in a slash gets no second one: "/" and "game" give "/game".
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}
