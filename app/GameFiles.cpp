#include "app/GameFiles.h"
#include "app/ProductName.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/ProductName.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"

#ifndef VELMORTA_DATA_FROM_EXECUTABLE
#define VELMORTA_DATA_FROM_EXECUTABLE "../share/velmorta"
#endif
#ifndef VELMORTA_LOCALE_FROM_EXECUTABLE
#define VELMORTA_LOCALE_FROM_EXECUTABLE "../share/locale"
#endif

namespace {

const char* const kRecordName = "BestTime.dat";
// More than a record file ever holds; the copy takes the shipped file whole.
constexpr std::size_t kRecordLimit = 4096;

std::string Why(int error) {
  return error == kNotARegularFile ? "not an ordinary file" : std::strerror(error);
}

std::string FolderOfFile(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

std::string MakeFolder(const std::string& folder) {
  if (folder.empty()) return std::string();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return "cannot make the folder " + folder + ": " + error.message();
  return std::string();
}

// Under the writer's lock, so of two copies of the game starting at once one copies the shipped
// record and the other finds it there; a record of the user's is never replaced.
std::string CopyShippedRecord(const std::string& shipped, const std::string& record) {
  const FileBytes from = ReadFileBytes(shipped, kRecordLimit);
  if (from.error != 0) return "cannot read " + shipped + ": " + Why(from.error);
  const int error = UpdateFileBytes(record, kRecordLimit, [&](const FileBytes& now) {
    return now.error == ENOENT
               ? std::optional<std::string>(std::string(from.bytes.begin(), from.bytes.end()))
               : std::nullopt;
  });
  if (error != 0) return "cannot copy " + shipped + " to " + record + ": " + Why(error);
  return std::string();
}

std::string CurrentFolderName() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::string("(unknown)") : here.string();
}

// Names every folder looked in, the current one first, and what the nearest one lacks.
std::string NoGameFilesText(const std::string& installed) {
  std::string list;
  for (const std::string& name : GameDataFiles()) list += (list.empty() ? "" : ", ") + name;
  std::string text = "cannot find the game's files: the current folder " + CurrentFolderName() +
                     " holds none of " + list;
  if (!installed.empty()) text += ", and neither does " + installed;
  return text;
}

}  // namespace

const std::vector<std::string>& GameDataFiles() {
  static const std::vector<std::string> files{
      "map.bmp",       "Corce1.map",    "title001.bmp",  "macine001.bmp",
      "macine002.bmp", "macine003.bmp", "macine004.bmp", "macine005.bmp",
      "macine006.bmp", "macine007.bmp", "macine008.bmp", "ready001.bmp",
      "ready002.bmp",  "tim001.bmp",    "tim002.bmp",    "Readme.txt"};
  return files;
}

ProgramFolders GameFolders() {
  return ProgramFolders{kProgramName, VELMORTA_DATA_FROM_EXECUTABLE};
}

std::string LocaleFolder(const FileLocations& where, const std::string& executable_path) {
  if (where.DataFolder.empty()) return "locale";
  const std::filesystem::path folder = std::filesystem::path(executable_path).parent_path();
  return (folder / VELMORTA_LOCALE_FROM_EXECUTABLE).lexically_normal().string();
}

FileLocations FindGameFiles() {
  return ChooseFileLocations(ObserveLocationFacts(GameDataFiles(), GameFolders()), GameFolders());
}

std::string SettleGameFiles(const FileLocations& where, std::ostream& warnings) {
  // A folder with some of the files is the game's folder; the game reports each one it misses
  // where it needs it.
  if (!FolderHoldsAny(where.DataFolder, GameDataFiles())) {
    return NoGameFilesText(InstalledDataFolder(ExecutablePath(), GameFolders()));
  }
  // Without them the game still plays; its own messages name each file it cannot keep.
  std::string wrong;
  for (const std::string& folder : {where.RecordFolder, FolderOfFile(where.IniFile)}) {
    if (wrong.empty()) wrong = MakeFolder(folder);
  }
  const std::string shipped = PathIn(where.DataFolder, kRecordName);
  if (wrong.empty() && where.RecordFolder != where.DataFolder && FileExists(shipped)) {
    wrong = CopyShippedRecord(shipped, PathIn(where.RecordFolder, kRecordName));
  }
  if (!wrong.empty()) warnings << "velmorta: " << wrong << "\n";
  if (!where.DataFolder.empty() && ::chdir(where.DataFolder.c_str()) != 0) {
    return "cannot enter the folder " + where.DataFolder + ": " + std::strerror(errno);
  }
  return std::string();
}
