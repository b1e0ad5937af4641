// The safe file writer and the bounded reader, on every kind of file a user's folder may hold
// in a file's place.
#include "platform/files/FileWriter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/FileErrors.h"
#include "platform/files/Files.h"
#include "platform/files/WriterLock.h"
#include "tests/Nobody.h"
#include "tests/SkipAsRoot.h"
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
  SKIP_AS_ROOT("root may read any file");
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
  SKIP_AS_ROOT("root may write into any folder");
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

// Something that is not ours under a temporary name costs no write: the other name is taken, or
// the file is written in place; only when nothing can be done is the obstacle named.
TEST(FileWriter, ATemporaryNameTakenByAFolderIsWorkedAround) {
  const struct {
    const char* what;
    bool file_exists;
    bool both_names_taken;
    int error;        // of the write
    bool same_inode;  // written into the file itself
  } cases[] = {
      {"new file, first name taken", false, false, 0, false},
      {"old file, first name taken", true, false, 0, false},
      {"old file, both names taken", true, true, 0, true},
      {"new file, both names taken", false, true, EISDIR, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir / "BestTime.dat";
    fs::create_directory(path + ".tmp");
    WriteFile(path + ".tmp/inside", "the user's");
    if (c.both_names_taken) fs::create_directory(path + ".tmp2");
    if (c.file_exists) WriteFile(path, "old");
    const ino_t inode = c.file_exists ? StatOf(path).st_ino : 0;
    std::string obstacle = "stale";
    EXPECT_EQ(WriteFileBytes(path, "new", &obstacle), c.error);
    if (c.error == 0) {
      EXPECT_EQ(ReadFile(path), "new");
      EXPECT_EQ(obstacle, "");
      EXPECT_EQ(StatOf(path).st_ino == inode, c.same_inode);
    } else {
      EXPECT_EQ(obstacle, path + ".tmp");
      EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_EQ(ReadFile(path + ".tmp/inside"), "the user's");
    // Nothing of the writer's own stays behind.
    EXPECT_EQ(EntriesIn(dir.path()),
              1u + (c.both_names_taken ? 1 : 0) + (fs::exists(path) ? 1 : 0));
  }
}

// A record shared by several users (mode 666, another user's file) stays that user's whoever
// writes it, in an open folder and in one that keeps each user's files to their owner.
TEST(FileWriter, AnotherUsersFileKeepsItsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can hand a file to another user";
  constexpr uid_t kOwner = 12345;
  constexpr gid_t kGroup = 12346;
  for (const mode_t folder_mode : {01777, 0777}) {
    SCOPED_TRACE(folder_mode);
    TempDir dir;
    ::chmod(dir.path().c_str(), folder_mode);
    const std::string path = dir / "record";
    WriteFile(path, "an older, longer content");
    ASSERT_EQ(::chown(path.c_str(), kOwner, kGroup), 0);
    ::chmod(path.c_str(), 0666);
    EXPECT_TRUE(AsNobody([&] { return WriteFileBytes(path, "new") == 0; }));
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(StatOf(path).st_uid, kOwner);
    EXPECT_EQ(StatOf(path).st_gid, kGroup);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0666u);
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
  }
}

// A file without any write permission bit is refused for writing by everyone, root included,
// so that every user meets the refusal at the same place.
TEST(FileWriter, OpeningAWriteProtectedFileForWritingIsRefusedForEveryUser) {
  TempDir dir;
  WriteFile(dir / "protected", "keep");
  ::chmod((dir / "protected").c_str(), 0444);
  EXPECT_EQ(OpenRegularFile(dir / "protected", O_RDWR), -EACCES);
  EXPECT_EQ(OpenRegularFile(dir / "protected", O_WRONLY), -EACCES);
  const int fd = OpenRegularFile(dir / "protected", O_RDONLY);
  EXPECT_GE(fd, 0);
  if (fd >= 0) ::close(fd);
}

// Held around several writes, the lock keeps another process out of the folder until it is
// released, while the holder's own writes go through.
TEST(FileWriter, AHeldLockCoversSeveralWritesAndKeepsOthersWaiting) {
  TempDir dir;
  std::optional<WriterLock> lock(std::in_place, dir.path().string());
  ASSERT_EQ(WriteFileBytes(dir / "first", "1"), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(WriteFileBytes(dir / "other", "from the other copy") == 0 ? 0 : 1);
  ASSERT_EQ(WriteFileBytes(dir / "second", "2"), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(dir / "other")) << "the other copy wrote while the lock was held";
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, WNOHANG), 0);
  lock.reset();
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFile(dir / "other"), "from the other copy");
}

}  // namespace
