// "BestRun.dat": its layout, a reader that refuses every kind of damage by name, the split text
// and the recorder that fills a run.
#include "app/BestRunFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "app/RunRecorder.h"
#include "app/SplitTime.h"
#include "platform/files/Crc32.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/files/LittleEndian.h"
#include "tests/KillWriter.h"
#include "tests/Nobody.h"
#include "tests/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A whole run of six hundredths: one frame each, a split on every frame.
BestRun SmallRun() {
  BestRun run;
  run.CourseHash = 0x0123456789ABCDEFull;
  run.Time = BestTime{0, 0, 6};
  run.Splits = {1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 6; ++i) {
    run.Frames.push_back(RunFrame{128 + 7 * i, -96 - i, static_cast<std::uint8_t>(1 + i)});
  }
  run.Frames[5].X = -70000;  // negative and wider than 16 bits
  return run;
}

// A whole run of `hundredths` frames, which set the course position apart from other runs.
BestRun RunOf(std::int32_t hundredths, std::int32_t course_x) {
  BestRun run;
  run.CourseHash = 42;
  run.Time = BestTime{hundredths / 6000, hundredths / 100 % 60, hundredths % 100};
  for (int i = 0; i < kRunSplits; ++i) run.Splits[i] = hundredths * (i + 1) / kRunSplits;
  for (std::int32_t i = 0; i < hundredths; ++i) {
    run.Frames.push_back(RunFrame{course_x + i, -i, static_cast<std::uint8_t>(1 + i % 8)});
  }
  return run;
}

// The checksum made right again after a change, so that the check behind it is reached.
void Reseal(Bytes& bytes) {
  const std::size_t body = bytes.size() - 4;
  StoreLE32(bytes.data() + body, Crc32(bytes.data(), body));
}

TEST(BestRunFile, CrcIsTheZlibOne) {
  const char* check = "123456789";
  EXPECT_EQ(Crc32(reinterpret_cast<const std::uint8_t*>(check), 9), 0xCBF43926u);
  EXPECT_EQ(Crc32(nullptr, 0), 0u);
}

TEST(BestRunFile, LayoutHoldsEachFieldAtItsOffset) {
  const Bytes bytes = EncodeBestRun(SmallRun());
  ASSERT_EQ(bytes.size(), 64u + 9 * 6);
  EXPECT_EQ(std::memcmp(bytes.data(), "VBRN", 4), 0);
  EXPECT_EQ(LoadLE32(&bytes[4]), 1u);
  EXPECT_EQ(LoadLE64(&bytes[8]), 0x0123456789ABCDEFull);
  EXPECT_EQ(static_cast<std::int32_t>(LoadLE32(&bytes[16])), 0);
  EXPECT_EQ(static_cast<std::int32_t>(LoadLE32(&bytes[20])), 0);
  EXPECT_EQ(static_cast<std::int32_t>(LoadLE32(&bytes[24])), 6);
  EXPECT_EQ(LoadLE32(&bytes[28]), 6u);
  EXPECT_EQ(static_cast<std::int32_t>(LoadLE32(&bytes[32 + 4 * 5])), 6);
  EXPECT_EQ(LoadLE32(&bytes[56]), 6u);
  EXPECT_EQ(static_cast<std::int32_t>(LoadLE32(&bytes[60 + 9])), 135);
  EXPECT_EQ(static_cast<std::int32_t>(LoadLE32(&bytes[60 + 9 + 4])), -97);
  EXPECT_EQ(bytes[60 + 9 + 8], 2);
  EXPECT_EQ(static_cast<std::int32_t>(LoadLE32(&bytes[60 + 45])), -70000);
  EXPECT_EQ(LoadLE32(&bytes[114]), Crc32(bytes.data(), 114));

  BestRun read;
  ASSERT_EQ(DecodeBestRun(bytes.data(), bytes.size(), read), RunFileProblem::None);
  EXPECT_EQ(read, SmallRun());
}

struct Damage {
  const char* what;
  void (*damage)(Bytes&);
  RunFileProblem expected;
};

const Damage kDamages[] = {
    {"empty", [](Bytes& b) { b.clear(); }, RunFileProblem::CutShort},
    {"cut in the magic", [](Bytes& b) { b.resize(3); }, RunFileProblem::CutShort},
    {"cut in the version", [](Bytes& b) { b.resize(6); }, RunFileProblem::CutShort},
    {"cut in the hash", [](Bytes& b) { b.resize(12); }, RunFileProblem::CutShort},
    {"cut in the time", [](Bytes& b) { b.resize(20); }, RunFileProblem::CutShort},
    {"cut in the split count", [](Bytes& b) { b.resize(30); }, RunFileProblem::CutShort},
    {"cut in the splits", [](Bytes& b) { b.resize(40); }, RunFileProblem::CutShort},
    {"cut in the frame count", [](Bytes& b) { b.resize(58); }, RunFileProblem::CutShort},
    {"cut before the frames", [](Bytes& b) { b.resize(60); }, RunFileProblem::FramesBeyondFile},
    {"cut in a frame", [](Bytes& b) { b.resize(60 + 9 * 3 + 4); },
     RunFileProblem::FramesBeyondFile},
    {"cut in the checksum", [](Bytes& b) { b.resize(b.size() - 1); },
     RunFileProblem::FramesBeyondFile},
    {"wrong magic", [](Bytes& b) { b[0] = 'X'; }, RunFileProblem::BadMagic},
    {"wrong version", [](Bytes& b) { StoreLE32(&b[4], 2); }, RunFileProblem::BadVersion},
    {"five splits", [](Bytes& b) { StoreLE32(&b[28], 5); }, RunFileProblem::BadSplitCount},
    {"frame count larger than the file",
     [](Bytes& b) {
       StoreLE32(&b[56], 7);
       Reseal(b);
     },
     RunFileProblem::FramesBeyondFile},
    {"frame count that would wrap a 32-bit size",
     [](Bytes& b) {
       StoreLE32(&b[56], 0xFFFFFFFFu);
       Reseal(b);
     },
     RunFileProblem::FramesBeyondFile},
    {"a byte after the frames",
     [](Bytes& b) {
       b.push_back(0);
       Reseal(b);
     },
     RunFileProblem::BadLength},
    {"wrong checksum", [](Bytes& b) { b.back() ^= 1; }, RunFileProblem::BadChecksum},
    {"a frame changed, checksum not", [](Bytes& b) { b[61] ^= 0x10; }, RunFileProblem::BadChecksum},
    {"heading 0",
     [](Bytes& b) {
       b[60 + 8] = 0;
       Reseal(b);
     },
     RunFileProblem::BadContent},
    {"heading 9",
     [](Bytes& b) {
       b[60 + 9 * 2 + 8] = 9;
       Reseal(b);
     },
     RunFileProblem::BadContent},
    {"time longer than the frames",
     [](Bytes& b) {
       StoreLE32(&b[24], static_cast<std::uint32_t>(7));
       Reseal(b);
     },
     RunFileProblem::BadContent},
    {"seconds and hundredths out of range, adding up to the frames",
     [](Bytes& b) {
       StoreLE32(&b[20], static_cast<std::uint32_t>(60));
       StoreLE32(&b[24], static_cast<std::uint32_t>(-5994));
       Reseal(b);
     },
     RunFileProblem::BadContent},
    {"splits not rising",
     [](Bytes& b) {
       StoreLE32(&b[36], static_cast<std::uint32_t>(1));
       Reseal(b);
     },
     RunFileProblem::BadContent},
    {"last split not the time",
     [](Bytes& b) {
       StoreLE32(&b[52], static_cast<std::uint32_t>(5));
       StoreLE32(&b[48], static_cast<std::uint32_t>(4));
       Reseal(b);
     },
     RunFileProblem::BadContent},
};

TEST(BestRunFile, EveryDamageIsNamedAndLeavesTheRunAlone) {
  for (const Damage& d : kDamages) {
    Bytes bytes = EncodeBestRun(SmallRun());
    d.damage(bytes);
    BestRun untouched;
    untouched.Time = BestTime{1, 2, 3};
    BestRun run = untouched;
    EXPECT_EQ(DecodeBestRun(bytes.data(), bytes.size(), run), d.expected) << d.what;
    EXPECT_EQ(run, untouched) << d.what;
  }
}

TEST(BestRunFile, ReadingChecksTheCourseAndTheRecord) {
  TempDir dir;
  const std::string path = dir.File("BestRun.dat");
  const BestRun small = SmallRun();
  const BestTime record{0, 0, 6};
  BestRun run;
  EXPECT_EQ(ReadBestRunFor(path, small.CourseHash, record, run), RunFileProblem::Missing);

  const Bytes bytes = EncodeBestRun(small);
  dir.Write("BestRun.dat", Bytes(bytes.begin(), bytes.end()));
  EXPECT_EQ(ReadBestRunFor(path, small.CourseHash + 1, record, run), RunFileProblem::ForeignCourse);
  EXPECT_EQ(ReadBestRunFor(path, small.CourseHash, BestTime{0, 0, 7}, run),
            RunFileProblem::NotTheRecord);
  EXPECT_EQ(ReadBestRunFor(path, small.CourseHash, BestTime{0, 1, -94}, run),
            RunFileProblem::NotTheRecord);
  EXPECT_TRUE(run.Frames.empty());
  EXPECT_EQ(ReadBestRunFor(path, small.CourseHash, record, run), RunFileProblem::None);
  EXPECT_EQ(run, small);

  // A huge file is refused by its size, before anything is read.
  ASSERT_EQ(::truncate(path.c_str(), 1LL << 32), 0);
  EXPECT_EQ(ReadBestRunFor(path, small.CourseHash, record, run), RunFileProblem::TooLarge);
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_EQ(ReadBestRunFor(path, small.CourseHash, record, run), RunFileProblem::Unreadable);
  // A FIFO in its place is not waited for.
  std::filesystem::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(ReadBestRunFor(path, small.CourseHash, record, run), RunFileProblem::Unreadable);
  EXPECT_EQ(run, small);
}

// Where the writer must write into the file itself (a second name for it, a folder that takes no
// temporary file), a kill at any instant leaves a file that reads as the old run or the new one:
// a long run and a short one, so that the new bytes land over the old ones and the file is cut.
TEST(BestRunFile, AWriterKilledWhileWritingInPlaceLeavesTheOldOrTheNewRun) {
  const BestRun long_run = RunOf(6000, 100);
  const BestRun short_run = RunOf(1500, 900);
  const std::vector<std::uint8_t> long_bytes = EncodeBestRun(long_run);
  const std::vector<std::uint8_t> short_bytes = EncodeBestRun(short_run);
  const auto as_text = [](const std::vector<std::uint8_t>& bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  const struct {
    const char* path;
    // Makes the writer's folder one where it must write in place; true for a child that gave up
    // root, which may write into any folder.
    bool closed_folder;
  } paths[] = {{"a file with a second name", false}, {"a folder that takes no new file", true}};
  for (const auto& p : paths) {
    SCOPED_TRACE(p.path);
    TempDir dir;
    std::filesystem::create_directory(dir / "runs");
    const std::string path = dir / "runs/BestRun.dat";
    ASSERT_EQ(WriteFileBytes(path, as_text(long_bytes)), 0);
    if (p.closed_folder) {
      ASSERT_EQ(::chown(path.c_str(), kNobody, kNogroup) == 0 || ::geteuid() != 0, true);
      ASSERT_EQ(::chown((dir / "runs").c_str(), kNobody, kNogroup) == 0 || ::geteuid() != 0, true);
      ::chmod((dir / "runs").c_str(), 0555);
      ::chmod(dir.path().c_str(), 0755);
    } else {
      std::filesystem::create_hard_link(path, dir / "runs/second name");
    }
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    int old_seen = 0;
    int new_seen = 0;
    int torn = 0;
    KillWriterRepeatedly(
        2000,
        [&](int i) {
          if (i == 0 && p.closed_folder && !LeaveRoot()) _exit(1);
          WriteFileBytes(path, as_text(i % 2 ? long_bytes : short_bytes));
        },
        [&](int) {
          BestRun read;
          const RunFileProblem problem = ReadBestRunFor(path, 42, long_run.Time, read);
          if (problem == RunFileProblem::None && read == long_run) {
            ++old_seen;
          } else if (problem == RunFileProblem::NotTheRecord &&
                     ReadBestRunFor(path, 42, short_run.Time, read) == RunFileProblem::None &&
                     read == short_run) {
            ++new_seen;
          } else {
            ++torn;
          }
        });
    EXPECT_EQ(torn, 0);
    // Both were seen, so the kills did land among the writes.
    EXPECT_GT(old_seen, 0);
    EXPECT_GT(new_seen, 0);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "written in place";
    ::chmod((dir / "runs").c_str(), 0755);
    // The next write that finishes leaves the file's own layout and nothing else.
    ASSERT_EQ(WriteFileBytes(path, as_text(short_bytes)), 0);
    const FileBytes file = ReadFileBytes(path, 1 << 20);
    EXPECT_FALSE(file.unfinished);
    EXPECT_EQ(file.bytes, short_bytes);
    EXPECT_EQ(std::filesystem::file_size(path), short_bytes.size());
  }
}

TEST(SplitTime, SignSecondsAndTwoDigitHundredths) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {-45, "-0.45"},  {123, "+1.23"},    {0, "±0.00"},       {5, "+0.05"},
      {-100, "-1.00"}, {-6001, "-60.01"}, {12345, "+123.45"}, {-(1LL << 40), "-10995116277.76"},
  };
  for (const auto& [difference, text] : cases) EXPECT_EQ(SplitTimeText(difference), text);
}

TEST(RunRecorder, FinishesOnlyAWholeRace) {
  TRunRecorder recorder;
  auto record = [&](int frames, int splits) {
    recorder.Start(7);
    for (int i = 0; i < frames; ++i) recorder.AddFrame(i, -i, 1 + i % 8);
    for (int i = 0; i < splits; ++i) recorder.AddSplit(i, i + 1);
  };
  record(6, 6);
  recorder.AddSplit(2, 5);  // a second crossing keeps the first time
  EXPECT_TRUE(recorder.Finish(BestTime{0, 0, 6}));
  EXPECT_EQ(recorder.Run().Splits[2], 3);
  EXPECT_EQ(recorder.Run().CourseHash, 7u);
  EXPECT_EQ(recorder.Run().Frames[4], (RunFrame{4, -4, 5}));
  EXPECT_FALSE(recorder.Finish(BestTime{0, 0, 7}));  // a frame short
  record(6, 5);
  EXPECT_FALSE(recorder.Finish(BestTime{0, 0, 6}));  // the last lap never counted
  record(6, 6);
  recorder.AddSplit(-1, 3);
  recorder.AddSplit(kRunSplits, 3);
  EXPECT_TRUE(recorder.Finish(BestTime{0, 0, 6}));
  // A new race forgets the last.
  recorder.Start(8);
  EXPECT_EQ(recorder.FrameCount(), 0u);
  EXPECT_FALSE(recorder.HasSplit(0));
}

}  // namespace
