// The safe file writer and the bounded reader, on every kind of file a user's folder may hold
// in a file's place.
#include "platform/FileWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/FileErrors.h"
#include "platform/Files.h"
#include "tests/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct stat StatOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

std::size_t EntriesIn(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

bool Unprivileged() {
  return geteuid() != 0;
}

// ---- reading

TEST(FileReader, ReadsOnlyOrdinaryFilesAndNoMoreThanTheLimit) {
  TempDir dir;
  WriteFile(dir / "plain", "12345");
  fs::create_symlink(dir / "plain", dir / "link");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_directory(dir / "folder");
  fs::create_symlink("/dev/zero", dir / "endless");
  // A file that says it is huge: only the limit is read.
  {
    std::ofstream(dir / "huge");
    fs::resize_file(dir / "huge", std::uintmax_t{1} << 40);
  }
  const struct {
    const char* name;
    std::size_t limit;
    int error;
    std::size_t bytes;
  } cases[] = {
      {"plain", 5, 0, 5},
      {"link", 100, 0, 5},
      {"plain", 4, kFileTooLong, 4},
      {"missing", 100, ENOENT, 0},
      {"fifo", 100, kNotARegularFile, 0},  // never waits for a writer
      {"folder", 100, EISDIR, 0},
      {"endless", 100, kNotARegularFile, 0},
      {"huge", 1 << 20, kFileTooLong, 1 << 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FileBytes read = ReadFileBytes(dir / c.name, c.limit);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.bytes.size(), c.bytes);
    EXPECT_EQ(read.opened, c.error == 0 || c.error == kFileTooLong);
  }
  EXPECT_EQ(ReadFileBytes(dir / "plain", 5).bytes,
            (std::vector<std::uint8_t>{'1', '2', '3', '4', '5'}));
}

TEST(FileReader, AnUnreadableFileFailsToOpen) {
  if (!Unprivileged()) GTEST_SKIP() << "root may read any file";
  TempDir dir;
  WriteFile(dir / "secret", "x");
  chmod((dir / "secret").c_str(), 0);
  const FileBytes read = ReadFileBytes(dir / "secret", 10);
  EXPECT_EQ(read.error, EACCES);
  EXPECT_FALSE(read.opened);
}

// ---- writing

TEST(FileWriter, CreatesAFileAndReplacesItWhole) {
  TempDir dir;
  const std::string path = dir / "record";
  ASSERT_EQ(WriteFileBytes(path, "first"), 0);
  EXPECT_EQ(ReadFile(path), "first");
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(StatOf(path).st_mode & 0777, 0666 & ~mask);
  ASSERT_EQ(WriteFileBytes(path, "2"), 0);
  EXPECT_EQ(ReadFile(path), "2");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(FileWriter, FollowsLinksAndKeepsThem) {
  TempDir dir;
  fs::create_directories(dir / "shared/data");
  WriteFile(dir / "shared/data/record", "old");
  // A relative link to a relative link, as a user sets up a shared record.
  fs::create_symlink("data/record", dir / "shared/inner");
  fs::create_symlink("shared/inner", dir / "record");
  ASSERT_EQ(WriteFileBytes(dir / "record", "new"), 0);
  EXPECT_TRUE(fs::is_symlink(dir / "record"));
  EXPECT_TRUE(fs::is_symlink(dir / "shared/inner"));
  EXPECT_EQ(ReadFile(dir / "shared/data/record"), "new");
  EXPECT_EQ(EntriesIn(dir / "shared/data"), 1u);
  // A link to a file not there yet makes the file.
  fs::create_symlink("later", dir / "dangling");
  ASSERT_EQ(WriteFileBytes(dir / "dangling", "made"), 0);
  EXPECT_EQ(ReadFile(dir / "later"), "made");
  fs::create_symlink("loop", dir / "loop");
  EXPECT_EQ(WriteFileBytes(dir / "loop", "x"), ELOOP);
}

TEST(FileWriter, KeepsModeOwnerGroupAndHardLinks) {
  TempDir dir;
  const std::string path = dir / "record";
  WriteFile(path, "old");
  chmod(path.c_str(), 0664);
  // Another user's file, as a shared record is: root may keep its owner.
  if (!Unprivileged()) {
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  }
  const struct stat before = StatOf(path);
  ASSERT_EQ(WriteFileBytes(path, "new"), 0);
  const struct stat after = StatOf(path);
  EXPECT_EQ(after.st_mode & 07777, 0664u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);

  fs::create_hard_link(path, dir / "second name");
  ASSERT_EQ(WriteFileBytes(path, "both"), 0);
  EXPECT_EQ(ReadFile(dir / "second name"), "both");
  EXPECT_EQ(StatOf(path).st_nlink, 2u);
}

TEST(FileWriter, RefusesWhatIsNoOrdinaryWritableFile) {
  TempDir dir;
  WriteFile(dir / "protected", "keep");
  chmod((dir / "protected").c_str(), 0444);
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_directory(dir / "folder");
  fs::create_symlink("/dev/null", dir / "device");
  const struct {
    const char* name;
    int error;
  } cases[] = {
      {"protected", EACCES},  // refused even by a writer who could ignore it
      {"fifo", kNotARegularFile},   {"folder", EISDIR},
      {"device", kNotARegularFile}, {"no/such/folder", ENOENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WriteFileBytes(dir / c.name, "new"), c.error);
  }
  EXPECT_EQ(ReadFile(dir / "protected"), "keep");
  EXPECT_EQ(StatOf(dir / "fifo").st_mode & S_IFMT, static_cast<mode_t>(S_IFIFO));
  EXPECT_TRUE(fs::is_symlink(dir / "device"));
  EXPECT_EQ(EntriesIn(dir.path()), 4u);  // no temporary file left
}

TEST(FileWriter, WritesInPlaceWhereTheFolderTakesNoNewFile) {
  if (!Unprivileged()) GTEST_SKIP() << "root may write into any folder";
  TempDir dir;
  fs::create_directory(dir / "closed");
  WriteFile(dir / "closed/record", "a longer old content");
  chmod((dir / "closed").c_str(), 0555);
  const ino_t inode = StatOf(dir / "closed/record").st_ino;
  EXPECT_EQ(WriteFileBytes(dir / "closed/record", "new"), 0);
  EXPECT_EQ(ReadFile(dir / "closed/record"), "new");
  EXPECT_EQ(StatOf(dir / "closed/record").st_ino, inode);
  // A file not there yet cannot be made in such a folder.
  EXPECT_EQ(WriteFileBytes(dir / "closed/other", "x"), EACCES);
  chmod((dir / "closed").c_str(), 0755);
  EXPECT_EQ(EntriesIn(dir / "closed"), 1u);
}

TEST(FileWriter, LeavesUnchangedBytesAloneAndCleansUpAKilledWrite) {
  TempDir dir;
  const std::string path = dir / "record";
  ASSERT_EQ(WriteFileBytes(path, "same"), 0);
  const ino_t inode = StatOf(path).st_ino;
  // What a killed write leaves: the next write of the file takes it away, whatever it was.
  WriteFile(path + ".tmp", "half");
  ASSERT_EQ(WriteFileBytes(path, "same"), 0);
  EXPECT_EQ(StatOf(path).st_ino, inode);  // not replaced
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
  ASSERT_EQ(mkfifo((path + ".tmp").c_str(), 0644), 0);
  ASSERT_EQ(WriteFileBytes(path, "different"), 0);
  EXPECT_EQ(ReadFile(path), "different");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
  // A longer file with the same start is no unchanged file.
  WriteFile(path, "same and more");
  ASSERT_EQ(WriteFileBytes(path, "same"), 0);
  EXPECT_EQ(ReadFile(path), "same");
}

TEST(FileWriter, UpdateSeesTheCurrentBytesAndMayLeaveThem) {
  TempDir dir;
  const std::string path = dir / "counter";
  const auto increment = [](const FileBytes& current) {
    const int n =
        current.error == 0 ? std::stoi(std::string(current.bytes.begin(), current.bytes.end())) : 0;
    return std::optional<std::string>(std::to_string(n + 1));
  };
  for (int i = 0; i < 3; ++i) ASSERT_EQ(UpdateFileBytes(path, 16, increment), 0);
  EXPECT_EQ(ReadFile(path), "3");
  int seen_error = -1;
  EXPECT_EQ(UpdateFileBytes(path, 16,
                            [&](const FileBytes& current) {
                              seen_error = current.error;
                              return std::optional<std::string>();
                            }),
            0);
  EXPECT_EQ(seen_error, 0);
  EXPECT_EQ(ReadFile(path), "3");
  EXPECT_EQ(UpdateFileBytes(dir / "none", 16,
                            [&](const FileBytes& current) {
                              seen_error = current.error;
                              return std::optional<std::string>();
                            }),
            0);
  EXPECT_EQ(seen_error, ENOENT);
  EXPECT_FALSE(fs::exists(dir / "none"));
}

}  // namespace
