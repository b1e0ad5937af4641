// "Runs.tsv": every finished race, kept beside the record in the player's record folder, one
// table for all courses. It is UTF-8 (ASCII in practice) text of lines ending in LF, fields
// separated by one TAB, for a spreadsheet or a tracker to read:
//
//   date\tcourse\thundredths\tsplit1\tsplit2\tsplit3\tsplit4\tsplit5\tsplit6   (the first line)
//   2026-12-18T21:30:05+01:00\tcorce1\t8215\t1250\t2733\t3980\t5462\t6711\t8215
//
//   date        when the race ended, local time with its offset from UTC:
//               YYYY-MM-DDTHH:MM:SS+HH:MM (or -HH:MM), always these 25 characters
//   course      the course's id: "corce1" for the designed course, else its folder's name
//   hundredths  the race time in hundredths of a second, 1 to 999999999
//   split1..6   the race clock in hundredths at each split, in the order driven: per lap the
//               first checkpoint crossing, then the counted lap; they rise strictly and the
//               last one is the race time
//
// The lines follow in the order the races ended. The table is bounded: of a longer one, the
// last 1,000 races and the best 100 of each course (an equal time: the earlier race first) are
// kept, the rest dropped. A line that is not of this form is damaged: readers skip it and say
// in one line how many there were; adding a race keeps such lines as they are, right after the
// first line, for the player to mend or remove.
//
// A race is added by rewriting the whole table through the one file writer
// (platform/files/FileWriter.h), so that a kill at any moment leaves the old table or the new one,
// each of whole lines.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/BestRunFile.h"

inline constexpr const char* kRunTableName = "Runs.tsv";
inline constexpr std::size_t kKeptLastRuns = 1000;
inline constexpr std::size_t kKeptBestPerCourse = 100;
inline constexpr std::int64_t kLongestRunTime = 999999999;

struct RunEntry {
  std::string Date;
  std::string Course;
  std::int64_t Time = 0;
  std::array<std::int64_t, kRunSplits> Splits{};
  friend bool operator==(const RunEntry&, const RunEntry&) = default;
};

struct RunTable {
  std::vector<RunEntry> Runs;
  std::vector<std::string> Damaged;  // the damaged lines as they are, without their LF
  std::size_t DamagedLines = 0;
  std::size_t FirstDamagedLine = 0;  // 1-based; 0 when none is damaged
};

// The table's first line, with its LF.
std::string_view RunTableHeader();

// One line of the table with its LF.
std::string RunLine(const RunEntry& run);
// A line without its LF; nothing when it is damaged.
std::optional<RunEntry> ParseRunLine(std::string_view line);

RunTable ParseRunTable(std::string_view text);
// The table's text: the first line, the damaged lines kept, the runs.
std::string EncodeRunTable(const std::vector<RunEntry>& runs,
                           const std::vector<std::string>& damaged = {});

// The runs the bounds keep, in their order.
std::vector<RunEntry> BoundRuns(const std::vector<RunEntry>& runs);

// The moment in the table's date form, in the local time zone.
std::string LocalIsoTime(std::time_t moment);

// Adds the run to the table at `path` and bounds it. Faults (damaged lines, a table that cannot
// be read or written) are told on `warnings`, one line each; a table that cannot be read or
// written is left as it was.
// Returns whether the run was added.
bool AppendRun(const std::string& path, const RunEntry& run, std::ostream& warnings);

// Reads the table for --records: a missing one is an empty table; a fault is told on `warnings`.
RunTable ReadRunTable(const std::string& path, std::ostream& warnings);

// The lines of --records: the best ten of each course (or of `course` alone), each with its
// place, its time as M:SS.CC and its date, in aligned columns.
std::string RecordsText(const RunTable& table, const std::optional<std::string>& course);
