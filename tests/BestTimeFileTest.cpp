// "BestTime.dat": its bytes, its failures, and that a write never leaves it damaged.
#include "app/BestTimeFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/InOutError.h"
#include "platform/files/Files.h"
#include "tests/KillWriter.h"
#include "tests/RecordBytes.h"
#include "tests/SkipAsRoot.h"
#include "tests/TempDir.h"

namespace {

using Bytes = std::vector<unsigned char>;

std::string ErrorText(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const EInOutError& e) {
    return e.what();
  }
  return "";
}

TEST(BestTimeFile, WritesTheThreeRecordsLittleEndian) {
  TempDir dir;
  WriteBestTime(dir.File("BestTime.dat"), kResetRecord);
  EXPECT_EQ(dir.Read("BestTime.dat"), kResetBytes);
  EXPECT_EQ(ReadFileBytes(std::string(VELMORTA_SOURCE_DIR) + "/data/BestTime.dat", 64).bytes,
            kResetBytes)
      << "the shipped record is the reset record: tools/make_besttime.sh";
  WriteBestTime(dir.File("BestTime.dat"), BestTime{1, 2, -5});
  EXPECT_EQ(dir.Read("BestTime.dat"), (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF}));
  EXPECT_FALSE(std::filesystem::exists(dir.File("BestTime.dat.tmp")));
}

TEST(BestTimeFile, ReadsTheFirstTwelveBytesOfALongerFile) {
  TempDir dir;
  Bytes bytes = {0, 1, 0, 0, 5, 0, 0, 0, 9, 0, 0, 0, 0xAA, 0xBB};
  dir.Write("BestTime.dat", bytes);
  EXPECT_EQ(ReadBestTime(dir.File("BestTime.dat")), (BestTime{256, 5, 9}));
  // The bytes beyond are lost the next time it is written.
  WriteBestTime(dir.File("BestTime.dat"), BestTime{256, 5, 9});
  EXPECT_EQ(dir.Read("BestTime.dat").size(), 12u);
}

TEST(BestTimeFile, FailuresNameTheFileAndTheReason) {
  TempDir dir;
  const std::string missing = ErrorText([&] { ReadBestTime(dir.File("BestTime.dat")); });
  EXPECT_EQ(missing, "ファイル \"BestTime.dat\" を開けません。\r\nファイルが見つかりません。");

  dir.Write("BestTime.dat", {1, 0, 0, 0, 2});
  const std::string short_file = ErrorText([&] { ReadBestTime(dir.File("BestTime.dat")); });
  EXPECT_NE(short_file.find("\"BestTime.dat\" を読み込めません"), std::string::npos) << short_file;
  EXPECT_NE(short_file.find("5 バイト"), std::string::npos) << short_file;
  EXPECT_EQ(dir.Read("BestTime.dat"), (Bytes{1, 0, 0, 0, 2}));  // nothing lost
}

// A FIFO in the record's place would freeze the window while the title waits for a writer.
TEST(BestTimeFile, WhatIsNoFileIsNeitherWaitedForNorReplaced) {
  TempDir dir;
  const std::string path = dir.File("BestTime.dat");
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  EXPECT_EQ(ErrorText([&] { ReadBestTime(path); }),
            "ファイル \"BestTime.dat\" を開けません。\r\n"
            "通常のファイルではありません（FIFO やデバイスは読み書きしません）。");
  EXPECT_NE(ErrorText([&] { WriteBestTime(path, BestTime{1, 2, 3}); }), "");
  EXPECT_NE(ErrorText([&] { StoreBestTimeIfBetter(path, BestTime{1, 2, 3}); }), "");
  struct stat info {};
  ASSERT_EQ(lstat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(BestTimeFile, AFailedWriteLeavesTheOldFileAsItWas) {
  TempDir dir;
  // A folder in the record's place cannot be replaced, even by root.
  std::filesystem::create_directory(dir.File("BestTime.dat"));
  const std::string text = ErrorText([&] {
    WriteBestTime(dir.File("BestTime.dat"), BestTime{1, 2, 3});
  });
  EXPECT_NE(text.find("\"BestTime.dat\" に書き込めません"), std::string::npos) << text;
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("BestTime.dat")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("BestTime.dat.tmp")));
}

TEST(BestTimeFile, AWriteProtectedRecordIsNeitherReadNorReplaced) {
  SKIP_AS_ROOT("root may write any file");
  TempDir dir;
  dir.Write("BestTime.dat", kResetBytes);
  chmod(dir.File("BestTime.dat").c_str(), 0444);
  EXPECT_NE(ErrorText([&] { ReadBestTime(dir.File("BestTime.dat")); }), "");
  EXPECT_NE(ErrorText([&] { WriteBestTime(dir.File("BestTime.dat"), BestTime{1, 2, 3}); }), "");
  EXPECT_EQ(dir.Read("BestTime.dat"), kResetBytes);
}

// A writer process killed at many points always leaves either the old or the new record.
TEST(BestTimeFile, AWriterKilledAnywhereLeavesTheOldOrTheNewBytes) {
  TempDir dir;
  const std::string path = dir.File("BestTime.dat");
  const BestTime old_time = kResetRecord;
  const BestTime new_time{1, 23, 45};
  WriteBestTime(path, old_time);
  KillWriterRepeatedly(
      60, [&](int i) { WriteBestTime(path, (i % 2) ? old_time : new_time); },
      [&](int round) {
        const BestTime found = ReadBestTime(path);
        ASSERT_TRUE(found == old_time || found == new_time) << "round " << round;
        ASSERT_EQ(dir.Read("BestTime.dat").size(), 12u) << "round " << round;
      });
}

// Two copies of the game finishing at once: whichever order their writes take, the file ends
// with the best of the times, and each copy learns what the file holds.
TEST(BestTimeFile, StoringKeepsABetterTimeAnotherCopyWroteMeanwhile) {
  TempDir dir;
  const std::string path = dir.File("BestTime.dat");
  WriteBestTime(path, BestTime{1, 0, 0});
  EXPECT_EQ(StoreBestTimeIfBetter(path, BestTime{1, 0, 50}), (BestTime{1, 0, 0}));
  EXPECT_EQ(StoreBestTimeIfBetter(path, BestTime{1, 0, 0}), (BestTime{1, 0, 0}));
  EXPECT_EQ(ReadBestTime(path), (BestTime{1, 0, 0}));
  EXPECT_EQ(StoreBestTimeIfBetter(path, BestTime{0, 59, 99}), (BestTime{0, 59, 99}));
  EXPECT_EQ(ReadBestTime(path), (BestTime{0, 59, 99}));
  // A damaged or missing file is written over.
  dir.Write("BestTime.dat", {1, 2, 3});
  EXPECT_EQ(StoreBestTimeIfBetter(path, BestTime{2, 0, 0}), (BestTime{2, 0, 0}));
  std::filesystem::remove(path);
  EXPECT_EQ(StoreBestTimeIfBetter(path, BestTime{3, 0, 0}), (BestTime{3, 0, 0}));
  EXPECT_EQ(ReadBestTime(path), (BestTime{3, 0, 0}));

  // Many writers at once, each with its own time: the best one stays.
  WriteBestTime(path, kResetRecord);
  std::vector<pid_t> children;
  for (int k = 0; k < 12; ++k) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0; i < 20; ++i) StoreBestTimeIfBetter(path, BestTime{1, 20 + (k * 7) % 12, i});
      _exit(0);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(ReadBestTime(path), (BestTime{1, 20, 0}));
}

}  // namespace
