// The record and its run stored as one: two copies of the game finishing at once in either
// order, one of them held between its two writes, leave a run file that belongs to the record.
#include "app/RecordStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/BestRunFile.h"
#include "app/InOutError.h"
#include "tests/RecordBytes.h"
#include "tests/TempDir.h"

namespace {

// The run file's bytes of a copy that finished in `time`: a stand-in that names the time.
std::string RunOf(const BestTime& time) {
  return "run of " + std::to_string(Hundredths(time));
}

class RecordStoreTest : public ::testing::Test {
 protected:
  RecordStoreTest() { dir.Write("BestTime.dat", kResetBytes); }

  RecordStoreResult Store(const BestTime& time, const std::function<void()>& between = {}) {
    return StoreRecordAndRun(record, run, time, RunOf(time), between);
  }

  TempDir dir;
  const std::string record = dir / "BestTime.dat";
  const std::string run = dir / "BestRun.dat";
};

// Copy `held` stores its record and is held before its run; copy `other` finishes meanwhile.
// Whichever is better, the files end with the better one's record and its run, and the other
// waits for the held copy rather than slipping in between its writes.
TEST_F(RecordStoreTest, TwoCopiesAtOnceLeaveTheRunOfTheStoredRecord) {
  const BestTime better{1, 6, 24};
  const BestTime worse{1, 6, 54};
  const struct {
    const char* what;
    BestTime held, other;
  } cases[] = {{"the worse one held", worse, better}, {"the better one held", better, worse}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("BestTime.dat", kResetBytes);
    std::filesystem::remove(run);
    pid_t other = -1;
    bool other_done_while_held = true;
    const RecordStoreResult result = Store(c.held, [&] {
      other = fork();
      if (other == 0) _exit(Store(c.other).RunProblem.empty() ? 0 : 1);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      int status = 0;
      other_done_while_held = waitpid(other, &status, WNOHANG) != 0;
    });
    ASSERT_GT(other, 0);
    int status = 0;
    waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(other_done_while_held) << "the other copy did not wait for the held one";
    EXPECT_TRUE(result.Stored);
    EXPECT_EQ(dir.Read("BestTime.dat"), RecordBytes(1, 6, 24));
    EXPECT_EQ(ReadFile(run), RunOf(better));
  }
}

TEST_F(RecordStoreTest, ATieOrAWorseTimeWritesNeitherFile) {
  dir.Write("BestTime.dat", RecordBytes(1, 0, 0));
  WriteFile(run, "run of the record");
  for (const BestTime time : {BestTime{1, 0, 0}, BestTime{1, 0, 1}}) {
    bool ran_between = false;
    const RecordStoreResult result = Store(time, [&] { ran_between = true; });
    EXPECT_FALSE(result.Stored);
    EXPECT_FALSE(ran_between);
    EXPECT_EQ(result.Held, (BestTime{1, 0, 0}));
    EXPECT_EQ(dir.Read("BestTime.dat"), RecordBytes(1, 0, 0));
    EXPECT_EQ(ReadFile(run), "run of the record");
  }
}

TEST_F(RecordStoreTest, ARecordWithoutARunRemovesTheOldRunAndAFailedRecordKeepsIt) {
  WriteFile(run, "run of the old record");
  const RecordStoreResult result = StoreRecordAndRun(record, run, BestTime{2, 0, 0}, std::nullopt);
  EXPECT_TRUE(result.Stored);
  EXPECT_TRUE(result.RunProblem.empty());
  EXPECT_FALSE(std::filesystem::exists(run));

  WriteFile(run, "run of the old record");
  std::filesystem::remove(record);
  std::filesystem::create_directory(record);
  EXPECT_THROW(Store(BestTime{1, 0, 0}), EInOutError);
  EXPECT_EQ(ReadFile(run), "run of the old record");

  std::filesystem::remove(record);
  std::filesystem::remove(run);
  std::filesystem::create_directory(run);
  std::filesystem::create_directory(run + "/inside");
  const RecordStoreResult unwritable = Store(BestTime{0, 59, 0});
  EXPECT_TRUE(unwritable.Stored);
  EXPECT_NE(unwritable.RunProblem.find(run + " cannot be written"), std::string::npos)
      << unwritable.RunProblem;
  EXPECT_NE(ResetRecordAndRun(record, run).find(run + " cannot be removed"), std::string::npos);
  EXPECT_EQ(dir.Read("BestTime.dat"), kResetBytes);
}

}  // namespace
