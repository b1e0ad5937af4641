// A file that cannot be opened because its folder is missing is said to be the folder's fault,
// with the folder's whole path and why it cannot be made.
#include "platform/files/MissingFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/BestTimeFile.h"
#include "app/InOutError.h"
#include "platform/files/FileErrors.h"
#include "tests/SkipAsRoot.h"
#include "tests/TempDir.h"

namespace {

TEST(MissingFolder, TheReasonNamesTheFolderWhereTheFolderIsMissing) {
  TempDir dir;
  // An ordinary file, which the last case uses as if it were a folder.
  dir.Write("plain", {1});
  // Only named, never made: the cases need it to be missing.
  const std::string folder = dir / "velmorta";
  // Only ENOENT brings the folder into the reason: with EISDIR the same missing folder goes
  // unmentioned. Where two folders are missing, the one named is the file's own folder with its
  // whole path, not the first that is missing.
  const struct {
    const char* what;
    std::string path;
    int error;
    std::string reason;
  } cases[] = {
      {"folder there, file missing", dir / "BestTime.dat", ENOENT, "ファイルが見つかりません。"},
      {"bare name", "BestTime.dat", ENOENT, "ファイルが見つかりません。"},
      {"another error", folder + "/BestTime.dat", EISDIR, ReasonForErrno(EISDIR)},
      {"folder missing, could be made", folder + "/BestTime.dat", ENOENT,
       "フォルダー \"" + folder + "\" がありません。"},
      {"two folders missing", folder + "/deeper/BestTime.dat", ENOENT,
       "フォルダー \"" + folder + "/deeper\" がありません。"},
      {"a file on the way", dir / "plain/velmorta/BestTime.dat", ENOENT,
       "フォルダー \"" + (dir / "plain/velmorta") +
           "\" を作れません: 途中にフォルダーでないものがあります。"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReasonForFileError(c.path, c.error), c.reason) << c.what;
  }
}

TEST(MissingFolder, AReadOnlyParentIsTheRecordsRealReason) {
  SKIP_AS_ROOT("root may write into any folder");
  TempDir dir;
  std::filesystem::create_directories(dir / "data");
  // Mode 0555 lets the folder be entered but not written to, so making velmorta in it fails with
  // EACCES. Root is not held by these bits, hence the skip above.
  ASSERT_EQ(::chmod((dir / "data").c_str(), 0555), 0);
  const std::string record = dir / "data/velmorta/BestTime.dat";
  // Stays empty when nothing is thrown, and the comparison below then fails.
  std::string text;
  try {
    ReadBestTime(record);
  } catch (const EInOutError& e) {
    text = e.what();
  }
  EXPECT_EQ(text, "ファイル \"BestTime.dat\" を開けません。\r\nフォルダー \"" +
                      (dir / "data/velmorta") + "\" を作れません: " + ReasonForErrno(EACCES));
  ::chmod((dir / "data").c_str(), 0755);
}

}  // namespace
