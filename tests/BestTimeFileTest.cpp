// "BestTime.dat": its bytes, its failures, and that a write never leaves it damaged.
#include "app/BestTimeFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "app/InOutError.h"
#include "tests/TempDir.h"

namespace {

using Bytes = std::vector<unsigned char>;

const Bytes kResetBytes = {0x3B, 0, 0, 0, 0x3B, 0, 0, 0, 0x63, 0, 0, 0};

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
  WriteBestTime(dir.File("BestTime.dat"), BestTime{59, 59, 99});
  EXPECT_EQ(dir.Read("BestTime.dat"), kResetBytes);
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
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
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
  const BestTime old_time{59, 59, 99};
  const BestTime new_time{1, 23, 45};
  WriteBestTime(path, old_time);
  std::mt19937 random(1234);
  for (int round = 0; round < 60; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) WriteBestTime(path, (i % 2) ? old_time : new_time);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const BestTime found = ReadBestTime(path);
    ASSERT_TRUE(found == old_time || found == new_time) << "round " << round;
    ASSERT_EQ(dir.Read("BestTime.dat").size(), 12u) << "round " << round;
  }
}

}  // namespace
