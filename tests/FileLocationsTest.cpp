/*
 * Checks where the game looks for its data and where it puts its record and INI file. The first
 * tests feed made-up facts to the choosing functions and compare paths as text, touching no disk.
 * The fixture tests then build a small installation in a temporary folder, observe or settle it,
 * and look at the files, the warnings and the current folder afterwards. Both the locations in use
 * and the current folder belong to the whole process, so a test that changes them affects whatever
 * runs next unless they are put back.
 */
#include "platform/files/FileLocations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/GameFiles.h"
#include "platform/files/FileNames.h"
#include "tests/CurrentDir.h"
#include "tests/ShippedData.h"
#include "tests/TempDir.h"

// GoogleTest finds this through argument-dependent lookup when a comparison fails, so it has to
// stay in the namespace of FileLocations; inside the unnamed namespace below it would not be
// found.
void PrintTo(const FileLocations& where, std::ostream* out) {
  *out << "{data \"" << where.DataFolder << "\", record \"" << where.RecordFolder << "\", ini \""
       << where.IniFile << "\"}";
}

namespace {

// The second value is a path taken from the executable's folder: /opt/vm/bin plus
// ../share/velmorta gives /opt/vm/share/velmorta.
const ProgramFolders kNames{"velmorta", "../share/velmorta"};

struct Choice {
  const char* what;
  LocationFacts facts;
  FileLocations expected;
};

LocationFacts Facts(bool current_has_data, bool installed_has_data, bool writable) {
  LocationFacts facts;
  facts.ExecutablePath = "/opt/vm/bin/velmorta";
  facts.CurrentFolderHoldsData = current_has_data;
  facts.InstalledFolderHoldsData = installed_has_data;
  facts.ExecutableFolderWritable = writable;
  facts.Home = "/home/ann";
  return facts;
}

// Takes the facts by value and returns the changed copy, so calls can be nested inside a table
// row.
LocationFacts WithXdg(LocationFacts facts, const char* data_home, const char* config_home) {
  facts.XdgDataHome = data_home;
  facts.XdgConfigHome = config_home;
  return facts;
}

LocationFacts WithoutExecutable(LocationFacts facts) {
  facts.ExecutablePath.clear();
  return facts;
}

// An empty folder stands for the current one, which is why RecordFile then yields a bare name.
const FileLocations kBesideExecutable{"", "", "/opt/vm/bin/velmorta.ini"};
const FileLocations kInstalled{"/opt/vm/share/velmorta", "/home/ann/.local/share/velmorta",
                               "/home/ann/.config/velmorta/velmorta.ini"};

// Data in the current folder wins over an installed copy. Only in that case, or with no data at
// all, does a writable executable's folder get the INI file; an installed game keeps it under the
// user's folder even when run by root. With no executable path there is no installed folder to
// name, so the data folder stays empty although the fact says it holds data. The "/c/" row also
// checks that a trailing slash is not doubled.
TEST(FileLocations, ChoiceOfFolders) {
  const Choice cases[] = {
      {"run folder, writable", Facts(true, false, true), kBesideExecutable},
      {"run folder wins over an installed copy", Facts(true, true, true), kBesideExecutable},
      {"run folder, executable's folder read-only",
       Facts(true, true, false),
       {"", "", "/home/ann/.config/velmorta/velmorta.ini"}},
      {"installed, read-only", Facts(false, true, false), kInstalled},
      {"installed into a writable folder (root) keeps the INI file in the user's folder",
       Facts(false, true, true), kInstalled},
      {"installed, XDG folders set",
       WithXdg(Facts(false, true, false), "/d", "/c/"),
       {kInstalled.DataFolder, "/d/velmorta", "/c/velmorta/velmorta.ini"}},
      {"installed, relative XDG folders ignored", WithXdg(Facts(false, true, false), "d", "c"),
       kInstalled},
      {"no data anywhere stays in the current folder", Facts(false, false, true),
       kBesideExecutable},
      {"executable unknown",
       WithoutExecutable(Facts(false, true, true)),
       {"", "", "/home/ann/.config/velmorta/velmorta.ini"}},
  };
  for (const Choice& c : cases) {
    EXPECT_EQ(ChooseFileLocations(c.facts, kNames), c.expected) << c.what;
  }
}

// The program's name is dropped and the rest resolved: /usr/games/velmorta gives /usr/games, then
// ".." gives /usr, then share/games/velmorta is added. For /velmorta the ".." stops at the root,
// giving /share/velmorta. An unknown executable yields an empty result, not a path relative to the
// current folder.
TEST(FileLocations, InstalledDataFolderFollowsTheConfiguredLayout) {
  struct Case {
    const char* executable;
    const char* data_from_executable;
    const char* expected;
  };
  const Case cases[] = {
      {"/usr/games/velmorta", "../share/games/velmorta", "/usr/share/games/velmorta"},
      {"/usr/local/bin/velmorta", "../share/velmorta", "/usr/local/share/velmorta"},
      {"/opt/vm/velmorta", "data", "/opt/vm/data"},
      {"/velmorta", "../share/velmorta", "/share/velmorta"},
      {"", "../share/velmorta", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InstalledDataFolder(c.executable, {"velmorta", c.data_from_executable}), c.expected)
        << c.executable << " + " << c.data_from_executable;
  }
}

TEST(FileLocations, RecordFileIsABareNameInTheCurrentFolder) {
  // Kept to be put back at the end. The checks between are EXPECT, not ASSERT, because a failing
  // ASSERT would return before the restore.
  const FileLocations before = CurrentFileLocations();
  UseFileLocations(FileLocations{"", "", "x.ini"});
  EXPECT_EQ(RecordFile("BestTime.dat"), "BestTime.dat");
  EXPECT_EQ(IniFilePath(), "x.ini");
  UseFileLocations(kInstalled);
  EXPECT_EQ(RecordFolder(), "/home/ann/.local/share/velmorta");
  EXPECT_EQ(RecordFile("BestRun.dat"), "/home/ann/.local/share/velmorta/BestRun.dat");
  EXPECT_EQ(IniFilePath(), kInstalled.IniFile);
  UseFileLocations(before);
}

// A folder laid out as an installation: bin/ beside share/velmorta/ holding the game's data.
class InstalledTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Data());
    // Each file holds its own name as content. BestTime.dat is written separately, since
    // GameDataFiles() doesn't list it.
    for (const std::string& name : GameDataFiles()) WriteFile(Data() + "/" + name, name);
    WriteFile(Data() + "/BestTime.dat", "shipped-12-b");
    std::filesystem::create_directories(dir / "cwd");
  }
  std::string Data() const { return dir / "share/velmorta"; }
  // Nothing creates home beforehand, so a folder found there after settling was made by the
  // settling.
  FileLocations Where() const {
    return FileLocations{Data(), dir / "home/.local/share/velmorta",
                         dir / "home/.config/velmorta/velmorta.ini"};
  }
  TempDir dir;
  // Collects problems the game can live with; a non-empty string returned by SettleGameFiles is
  // what stops it.
  std::ostringstream warnings;
};

TEST_F(InstalledTree, AFolderHoldingAnyOneDataFileIsTheDataFolder) {
  CurrentDir here(dir / "cwd");
  EXPECT_FALSE(ObserveLocationFacts(GameDataFiles(), kNames).CurrentFolderHoldsData);
  WriteFile(dir / "cwd/BestTime.dat", "not a mark of the data folder");
  EXPECT_FALSE(ObserveLocationFacts(GameDataFiles(), kNames).CurrentFolderHoldsData);
  for (const std::string& name : GameDataFiles()) {
    std::filesystem::copy_file(Data() + "/" + name, dir / ("cwd/" + name));
    EXPECT_TRUE(ObserveLocationFacts(GameDataFiles(), kNames).CurrentFolderHoldsData) << name;
    // Without this removal the next name would pass on the strength of the file before it.
    std::filesystem::remove(dir / ("cwd/" + name));
  }
}

TEST_F(InstalledTree, SettlingMakesTheFoldersCopiesTheShippedRecordAndEntersTheData) {
  CurrentDir here(dir / "cwd");
  ASSERT_EQ(SettleGameFiles(Where(), warnings), "");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "home/.config/velmorta"));
  EXPECT_EQ(ReadFile(Where().RecordFolder + "/BestTime.dat"), "shipped-12-b");
  EXPECT_FALSE(std::filesystem::exists(Where().RecordFolder + "/BestTime.dat.tmp"));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(Data()));
  EXPECT_EQ(warnings.str(), "");
}

TEST_F(InstalledTree, SettlingKeepsTheUsersOwnRecord) {
  CurrentDir here(dir / "cwd");
  std::filesystem::create_directories(Where().RecordFolder);
  // Differs from the shipped content, so an overwrite would show.
  WriteFile(Where().RecordFolder + "/BestTime.dat", "users-record");
  ASSERT_EQ(SettleGameFiles(Where(), warnings), "");
  EXPECT_EQ(ReadFile(Where().RecordFolder + "/BestTime.dat"), "users-record");
}

TEST_F(InstalledTree, AFolderThatCannotBeMadeIsReportedAndTheGameGoesOn) {
  CurrentDir here(dir / "cwd");
  std::filesystem::create_directories(dir / "home/.local");
  // A plain file in the path blocks the folder even for root, which permissions would not do.
  WriteFile(dir / "home/.local/share", "a file where the folder belongs");
  ASSERT_EQ(SettleGameFiles(Where(), warnings), "");
  EXPECT_NE(warnings.str().find("home/.local/share/velmorta"), std::string::npos) << warnings.str();
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(Data()));
}

TEST_F(InstalledTree, SettlingAFolderMissingSomeFilesGoesOnWithIt) {
  CurrentDir here(dir / "cwd");
  for (const std::string& name : GameDataFiles()) {
    // One listed file remains, which is enough to mark the folder.
    if (name != "Corce1.map") std::filesystem::remove(Data() + "/" + name);
  }
  ASSERT_EQ(SettleGameFiles(Where(), warnings), "");
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(Data()));
  EXPECT_EQ(ReadFile(Where().RecordFolder + "/BestTime.dat"), "shipped-12-b");
}

TEST_F(InstalledTree, SettlingWithoutAnyDataFileNamesTheFoldersAndFilesAndWritesNothing) {
  CurrentDir here(dir / "cwd");
  std::filesystem::remove_all(dir / "share");
  const std::string wrong = SettleGameFiles(FileLocations{"", "", dir / "velmorta.ini"}, warnings);
  const std::string cwd = dir / "cwd";
  // The space after the path makes sure the message names exactly this folder and not a longer
  // path that starts with it.
  EXPECT_NE(wrong.find("current folder " + cwd + " "), std::string::npos) << wrong;
  EXPECT_NE(wrong.find(InstalledDataFolder(ExecutablePath(), GameFolders())), std::string::npos)
      << wrong;
  for (const std::string& name : GameDataFiles()) {
    EXPECT_NE(wrong.find(name), std::string::npos) << name << " not in: " << wrong;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir / "cwd"));
  EXPECT_FALSE(std::filesystem::exists(dir / "home"));
  EXPECT_EQ(std::filesystem::current_path(), dir.path() / "cwd");
}

TEST_F(InstalledTree, SettlingTheRunFolderChangesNothing) {
  for (const std::string& name : GameDataFiles()) {
    std::filesystem::copy_file(Data() + "/" + name, dir / ("cwd/" + name));
  }
  CurrentDir here(dir / "cwd");
  ASSERT_EQ(SettleGameFiles(FileLocations{"", "", dir / "velmorta.ini"}, warnings), "");
  EXPECT_EQ(std::filesystem::current_path(), dir.path() / "cwd");
  // With an empty record folder there is no other place to copy the shipped record to, so none may
  // appear.
  EXPECT_FALSE(std::filesystem::exists(dir / "cwd/BestTime.dat"));
}

TEST(GameFiles, EveryShippedDataFileButTheRecordMarksTheDataFolder) {
  std::set<std::string> shipped;
  for (const auto& entry : std::filesystem::directory_iterator(ShippedData())) {
    // The courses/ folder holds the shipped courses beside the designed one: optional
    // additions, none of them needed for the game to start.
    if (entry.is_directory()) continue;
    shipped.insert(entry.path().filename().string());
  }
  shipped.erase("BestTime.dat");
  // begin and end come from two calls, so GameDataFiles() has to hand out one lasting container,
  // not a fresh copy each time. Comparing whole sets catches both a shipped file left off the list
  // and a listed file that isn't shipped.
  const std::set<std::string> listed(GameDataFiles().begin(), GameDataFiles().end());
  EXPECT_EQ(listed, shipped);
}

}  // namespace
