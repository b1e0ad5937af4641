// The table of finished races, "Runs.tsv": its lines, what counts as damaged, the bounds, the
// dates, adding a race safely and the best times that --records prints.
#include "app/RunTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/KillWriter.h"
#include "tests/TempDir.h"

namespace {

// Fills the splits evenly from the time, so that a test needs to give only a course and a time.
// For 8215 they come to 1369, 2738, 4107, 5476, 6845 and 8215: rising, and ending on the time
// itself, the two rules that ParseRunLine holds a line to.
RunEntry Entry(const std::string& course, std::int64_t time, const std::string& date = "") {
  RunEntry run;
  // The stand-by date is fixed, so two entries of the same course and time compare equal.
  run.Date = date.empty() ? "2026-12-18T21:30:05+01:00" : date;
  run.Course = course;
  run.Time = time;
  for (std::size_t i = 0; i < kRunSplits; ++i) {
    // Multiplying before dividing makes the last split exactly the time. Dividing first would give
    // 1369 * 6 = 8214 for a time of 8215.
    run.Splits[i] = time * static_cast<std::int64_t>(i + 1) / kRunSplits;
  }
  return run;
}

// Turns the bytes read from a file into a string that can be compared with what EncodeRunTable
// returns.
std::string Text(const std::vector<unsigned char>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST(RunTable, ALineIsTabSeparatedAndReadsBack) {
  RunEntry run = Entry("corce1", 8215);
  // Uneven splits replace the even ones, so that a split worked out from the time instead of
  // copied would show.
  run.Splits = {1250, 2733, 3980, 5462, 6711, 8215};
  const std::string line = RunLine(run);
  EXPECT_EQ(line, "2026-12-18T21:30:05+01:00\tcorce1\t8215\t1250\t2733\t3980\t5462\t6711\t8215\n");
  // ParseRunLine takes a line without its LF, so the last character is cut off first.
  EXPECT_EQ(ParseRunLine(std::string_view(line).substr(0, line.size() - 1)), run);
  EXPECT_EQ(RunTableHeader(),
            "date\tcourse\thundredths\tsplit1\tsplit2\tsplit3\tsplit4\tsplit5\tsplit6\n");
  const std::vector<RunEntry> runs = {Entry("corce1", 9000), Entry("hills_2", 300)};
  const std::string table = EncodeRunTable(runs);
  // Searching backwards from position 0 can only match at the very start, so this asks whether the
  // table begins with the header.
  EXPECT_EQ(table.rfind(RunTableHeader(), 0), 0u);
  const RunTable read = ParseRunTable(table);
  EXPECT_EQ(read.Runs, runs);
  EXPECT_EQ(read.DamagedLines, 0u);
}

TEST(RunTable, DamagedLinesAreSkippedAndCounted) {
  const std::string good = "2026-01-02T03:04:05-09:30\tcorce1\t600\t100\t200\t300\t400\t500\t600";
  // The pattern line has to read, or the refusals below would prove nothing about the change made
  // in each of them.
  ASSERT_TRUE(ParseRunLine(good));
  // Near misses of the good line. Where the change touches the time, the last split may need to
  // follow it: 1000000000 has rising splits that end on it, which leaves its size as the only
  // thing to refuse.
  const char* damaged[] = {
      "",
      "2026-01-02T03:04:05-09:30\tcorce1\t600\t100\t200\t300\t400\t500",           // a split short
      "2026-01-02T03:04:05-09:30\tcorce1\t600\t100\t200\t300\t400\t500\t600\t",    // a field more
      "2026-01-02 03:04:05-09:30\tcorce1\t600\t100\t200\t300\t400\t500\t600",      // no T
      "2026-13-02T03:04:05-09:30\tcorce1\t600\t100\t200\t300\t400\t500\t600",      // month 13
      "2026-01-02T24:04:05-09:30\tcorce1\t600\t100\t200\t300\t400\t500\t600",      // hour 24
      "2026-01-02T03:04:05-0930\tcorce1\t600\t100\t200\t300\t400\t500\t600",       // offset colon
      "2026-01-02T03:04:05Z\tcorce1\t600\t100\t200\t300\t400\t500\t600",           // not local
      "2026-01-02T03:04:05-09:30\tCorce1\t600\t100\t200\t300\t400\t500\t600",      // upper case
      "2026-01-02T03:04:05-09:30\t../x\t600\t100\t200\t300\t400\t500\t600",        // a path
      "2026-01-02T03:04:05-09:30\t\t600\t100\t200\t300\t400\t500\t600",            // no course
      "2026-01-02T03:04:05-09:30\tcorce1\t0\t100\t200\t300\t400\t500\t0",          // no time
      "2026-01-02T03:04:05-09:30\tcorce1\t-600\t100\t200\t300\t400\t500\t600",     // a sign
      "2026-01-02T03:04:05-09:30\tcorce1\t6e2\t100\t200\t300\t400\t500\t600",      // not digits
      "2026-01-02T03:04:05-09:30\tcorce1\t600\t100\t100\t300\t400\t500\t600",      // not rising
      "2026-01-02T03:04:05-09:30\tcorce1\t600\t100\t200\t300\t400\t500\t599",      // not the time
      "2026-01-02T03:04:05-09:30\tcorce1\t1000000000\t1\t2\t3\t4\t5\t1000000000",  // too long
      "2026-01-02T03:04:05-09:30\tcorce1\t600\t100\t200\t300\t400\t500\t600\r",    // CR LF
      "2026-01-02T03:04:05-09:30 corce1 600 100 200 300 400 500 600",              // blanks
  };
  std::string table = std::string(RunTableHeader()) + good + "\n";
  for (const char* line : damaged) {
    EXPECT_FALSE(ParseRunLine(line)) << line;
    table += std::string(line) + "\n";
  }
  table += good;  // the last line may lack its LF
  const RunTable read = ParseRunTable(table);
  EXPECT_EQ(read.Runs.size(), 2u);
  EXPECT_EQ(read.DamagedLines, std::size(damaged));
  // Lines are counted from one with the header included. The first damaged line is the empty one,
  // so an empty line inside the table counts as damaged too.
  EXPECT_EQ(read.FirstDamagedLine, 3u);
  // The damaged lines are handed back in their order and unchanged, down to the CR at the end of
  // one, since AppendRun writes them into the file again.
  EXPECT_EQ(read.Damaged, std::vector<std::string>(std::begin(damaged), std::end(damaged)));
  // The header is the first line only; elsewhere it is damaged.
  const RunTable twice =
      ParseRunTable(std::string(RunTableHeader()) + good + "\n" + std::string(RunTableHeader()));
  // The text ends with an LF here, and the nothing after it is not counted as one more damaged
  // line.
  EXPECT_EQ(twice.DamagedLines, 1u);
  EXPECT_EQ(twice.FirstDamagedLine, 3u);
}

TEST(RunTable, BoundsKeepTheLastThousandAndTheBestHundredOfEachCourse) {
  // 150 early fast runs on "a", then 50 on "b", then 1,100 slower ones on "a".
  std::vector<RunEntry> runs;
  // Order matters here, as the position stands for age. The first 300 of these 1,300 runs lie
  // outside the last 1,000 and stay only if they are among their course's best hundred.
  for (int i = 0; i < 150; ++i) runs.push_back(Entry("a", 1000 + i));
  // The times fall from 5000 to 4951, so the check below can tell that the runs kept their order
  // and were not sorted by time.
  for (int i = 0; i < 50; ++i) runs.push_back(Entry("b", 5000 - i));
  for (int i = 0; i < 1100; ++i) runs.push_back(Entry("a", 3000 + i));
  const std::vector<RunEntry> kept = BoundRuns(runs);
  // The best 100 of "a" (1000..1099), all 50 of "b" (not among the last 1,000 but its best),
  // and the last 1,000.
  ASSERT_EQ(kept.size(), 100u + 50u + 1000u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(kept[i].Time, 1000 + i);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(kept[100 + i].Time, 5000 - i);
  // The first 100 of the slower runs, 3000 to 3099, are neither recent nor among the best, so the
  // last thousand starts at 3100. With the early runs 1100 to 1149 that makes 150 dropped out of
  // 1,300.
  EXPECT_EQ(kept[150].Time, 3100);
  EXPECT_EQ(kept.back().Time, 4099);
  // Within the bounds nothing goes; of equal times the earlier race stays.
  const std::vector<RunEntry> few(5, Entry("a", 700));
  // Equal runs are not merged: five alike stay five.
  EXPECT_EQ(BoundRuns(few), few);
  std::vector<RunEntry> equal;
  for (int i = 0; i < 1200; ++i) {
    equal.push_back(Entry("a", 700, "2026-01-01T00:00:00+00:00"));
    // Changes the last digit of the year, 2020 to 2029, so that neighbours with equal times can be
    // told apart when the kept block is compared.
    equal.back().Date[3] = static_cast<char>('0' + i % 10);
  }
  const std::vector<RunEntry> kept_equal = BoundRuns(equal);
  // The best hundred are the first 100 runs and the last thousand are added to them, so runs 100
  // to 199 go. If later runs won a tie, the best hundred would lie within the last thousand and
  // only 1,000 would be left.
  ASSERT_EQ(kept_equal.size(), 1100u);
  EXPECT_EQ(std::vector<RunEntry>(kept_equal.begin(), kept_equal.begin() + 100),
            std::vector<RunEntry>(equal.begin(), equal.begin() + 100));
}

TEST(RunTable, DatesAreLocalTimeWithTheOffset) {
  const char* const old_zone = std::getenv("TZ");
  // Copied, because setenv may change or free the text that getenv pointed to. The pointer itself
  // is still needed later, to tell an unset TZ from an empty one.
  const std::string kept_zone = old_zone ? old_zone : "";
  // POSIX zones count the offset westwards, so "-5:30" is ahead of UTC: 21:30:05 becomes 03:00:05
  // on the next day, written with +05:30.
  const struct {
    const char* zone;
    std::time_t moment;
    const char* date;
  } cases[] = {
      {"UTC0", 0, "1970-01-01T00:00:00+00:00"},
      {"UTC0", 1798147805, "2026-12-24T21:30:05+00:00"},
      {"<+0530>-5:30", 1798147805, "2026-12-25T03:00:05+05:30"},
      {"<-0930>9:30", 1798147805, "2026-12-24T12:00:05-09:30"},
      {"EST5", 1798147805, "2026-12-24T16:30:05-05:00"},
  };
  for (const auto& c : cases) {
    setenv("TZ", c.zone, 1);
    // The C library takes up a changed TZ here; without the call a local time could still be
    // worked out for the zone before.
    tzset();
    const std::string date = LocalIsoTime(c.moment);
    EXPECT_EQ(date, c.date) << c.zone;
    // A written date must also pass the table's own reading; the splits 1 to 6 are merely a short
    // valid rest of the line.
    EXPECT_TRUE(ParseRunLine(date + "\tcorce1\t6\t1\t2\t3\t4\t5\t6")) << date;
  }
  // The zone belongs to the whole process, so it is put back for the tests that follow.
  if (old_zone) {
    setenv("TZ", kept_zone.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(RunTable, RacesAreAddedInOrderAndDamagedLinesSaidOnceAndKept) {
  TempDir dir;
  const std::string path = dir / "Runs.tsv";
  std::ostringstream said;
  const std::vector<RunEntry> runs = {Entry("corce1", 900), Entry("corce1", 800), Entry("b", 950)};
  for (const RunEntry& run : runs) EXPECT_TRUE(AppendRun(path, run, said));
  EXPECT_EQ(said.str(), "");
  // The first call found no file, so it also wrote the header, and the later ones added no second
  // header.
  EXPECT_EQ(Text(dir.Read("Runs.tsv")), EncodeRunTable(runs));
  EXPECT_FALSE(std::filesystem::exists(dir / "Runs.tsv.tmp"));

  // Two damaged lines among them: one line says so, the race is added, and the damaged lines
  // stay, after the first line, for the player to mend.
  const std::string cut = RunLine(runs[2]).substr(0, 30);
  const std::string spoilt =
      EncodeRunTable({runs[0]}) + "garbage\n" + RunLine(runs[1]) + cut + "\n";
  dir.Write("Runs.tsv", std::vector<unsigned char>(spoilt.begin(), spoilt.end()));
  EXPECT_TRUE(AppendRun(path, runs[2], said));
  EXPECT_EQ(said.str(), "velmorta: " + path + ": 2 damaged lines skipped (line 3)\n");
  // The race that was cut is added anew, so the same three races result, with the damaged lines
  // gathered ahead of them.
  EXPECT_EQ(Text(dir.Read("Runs.tsv")), EncodeRunTable(runs, {"garbage", cut}));
  const RunTable again = ParseRunTable(Text(dir.Read("Runs.tsv")));
  EXPECT_EQ(again.Runs, runs);
  EXPECT_EQ(again.Damaged, (std::vector<std::string>{"garbage", cut}));

  // A folder in the table's place is said and left alone.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  std::ostringstream refused;
  EXPECT_FALSE(AppendRun(path, runs[0], refused));
  const std::string told = refused.str();
  // Only the start of the message is fixed here, as the rest gives a reason; the count of LFs then
  // shows that it is a single line.
  EXPECT_EQ(told.rfind("velmorta: " + path + " cannot be", 0), 0u) << told;
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  EXPECT_TRUE(std::filesystem::is_directory(path));

  // So is a file larger than any table, which is no table of the game's.
  std::filesystem::remove(path);
  dir.Write("Runs.tsv", {});
  // Grows the empty file to 16777217 bytes, one more than 16 MiB, without having to write them.
  std::filesystem::resize_file(path, 16 * 1024 * 1024 + 1);
  std::ostringstream too_large;
  EXPECT_FALSE(AppendRun(path, runs[0], too_large));
  EXPECT_EQ(too_large.str(), "velmorta: " + path +
                                 " cannot be read: it is larger than any table of runs; the race "
                                 "is not added\n");
  // An unchanged size shows that the refused file was neither cut short nor replaced.
  EXPECT_EQ(std::filesystem::file_size(path), 16u * 1024 * 1024 + 1);
}

TEST(RunTable, AKillWhileAddingLeavesWholeLinesOnly) {
  TempDir dir;
  const std::string path = dir / "Runs.tsv";
  std::ostringstream quiet;
  // Carries the number of races from one check to the next, so that a round which lost finished
  // races is noticed.
  std::size_t before = 0;
  KillWriterRepeatedly(
      40,
      [&](int i) {
        std::ostringstream ignored;
        AppendRun(path, Entry(i % 2 ? "corce1" : "b", 500 + i), ignored);
      },
      [&](int round) {
        // A kill may come before the first table is in place, and then there is nothing to check.
        if (!std::filesystem::exists(path)) return;
        const std::string text = Text(dir.Read("Runs.tsv"));
        const RunTable table = ParseRunTable(text);
        ASSERT_EQ(table.DamagedLines, 0u) << "round " << round;
        ASSERT_EQ(text.back(), '\n') << "round " << round;
        ASSERT_GE(table.Runs.size(), before) << "round " << round;
        before = table.Runs.size();
      });
  // A race added after the kills finds the table whole.
  EXPECT_TRUE(AppendRun(path, Entry("corce1", 1), quiet));
  EXPECT_EQ(quiet.str(), "");
  // A kill can leave a temporary file behind; it must be gone once the next race has been added.
  EXPECT_FALSE(std::filesystem::exists(dir / "Runs.tsv.tmp"));
}

TEST(RunTable, RecordsShowTheBestTenOfEachCourseAligned) {
  RunTable table;
  for (int i = 0; i < 12; ++i) {
    // Adding 101 and dropping the first digit pads the day with a zero: 101 gives "01" and 112
    // gives "12".
    const std::string day = std::to_string(101 + i).substr(1);
    // Each later day is ten seconds faster, from 10:50.00 down to 9:00.00. The two slowest, on the
    // 1st and the 2nd, fall outside the best ten.
    table.Runs.push_back(Entry("corce1", 65000 - 1000 * i, "2026-12-" + day + "T10:00:00+01:00"));
  }
  table.Runs.push_back(Entry("alpine", 5999));
  table.Runs.push_back(Entry("alpine", 5999, "2026-12-19T08:00:00+01:00"));  // later, same time
  // Added last but the fastest, so it must come first, while the two equal times above keep the
  // order they have in the table.
  table.Runs.push_back(Entry("alpine", 100));
  const std::string alpine =
      "  1.  0:01.00  2026-12-18T21:30:05+01:00\n"
      "  2.  0:59.99  2026-12-18T21:30:05+01:00\n"
      "  3.  0:59.99  2026-12-19T08:00:00+01:00\n";
  // Shown alone, this course has times of seven characters at most. Beside "10:30.00" below, the
  // same times get one more blank in front.
  EXPECT_EQ(RecordsText(table, std::string("alpine")), "alpine\n" + alpine);
  // Every course, in the order of their names, the times aligned by the widest one.
  EXPECT_EQ(RecordsText(table, std::nullopt),
            "alpine\n"
            "  1.   0:01.00  2026-12-18T21:30:05+01:00\n"
            "  2.   0:59.99  2026-12-18T21:30:05+01:00\n"
            "  3.   0:59.99  2026-12-19T08:00:00+01:00\n"
            "\n"
            "corce1\n"
            "  1.   9:00.00  2026-12-12T10:00:00+01:00\n"
            "  2.   9:10.00  2026-12-11T10:00:00+01:00\n"
            "  3.   9:20.00  2026-12-10T10:00:00+01:00\n"
            "  4.   9:30.00  2026-12-09T10:00:00+01:00\n"
            "  5.   9:40.00  2026-12-08T10:00:00+01:00\n"
            "  6.   9:50.00  2026-12-07T10:00:00+01:00\n"
            "  7.  10:00.00  2026-12-06T10:00:00+01:00\n"
            "  8.  10:10.00  2026-12-05T10:00:00+01:00\n"
            "  9.  10:20.00  2026-12-04T10:00:00+01:00\n"
            " 10.  10:30.00  2026-12-03T10:00:00+01:00\n");
  EXPECT_EQ(RecordsText(table, std::string("nowhere")), "No finished race on nowhere yet.\n");
  EXPECT_EQ(RecordsText(RunTable{}, std::nullopt), "No finished race yet.\n");
}

}  // namespace
