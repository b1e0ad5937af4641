/*
 * Keeps the table of finished races as tab-separated text, one race to a line. Reading goes
 * through ParseRunTable, which sorts lines into runs and damaged lines; AppendRun adds a run to
 * that result, trims it with BoundRuns and writes it back through EncodeRunTable. Damaged lines
 * are carried along unchanged, so rewriting the table does not lose them. RecordsText turns a
 * parsed table into the ranking shown to the player. Faults go to the warnings stream as lines of
 * text.
 */
#include "app/RunTable.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>

#include "platform/files/FileErrors.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"

namespace {
constexpr std::string_view kHeader =
    "date\tcourse\thundredths\tsplit1\tsplit2\tsplit3\tsplit4\tsplit5\tsplit6\n";
// Far more than the bounds let a table grow to with any sensible number of courses (a line is
// about 110 bytes); a larger file is not the game's table, and it is left alone.
constexpr std::size_t kLargestTable = 16 * 1024 * 1024;
// The length of the form that IsDate checks; the fixed positions there depend on it.
constexpr std::size_t kDateLength = 25;
constexpr std::size_t kLongestCourse = 32;
constexpr std::size_t kShownPerCourse = 10;

// Reads count digits from position at and checks the value against low and high, both included. It
// does not check the length of text, so the caller must do that first.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int low, int high) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return value >= low && value <= high;
}

// The length test comes first because the later ones index up to position 24. Each part is checked
// only against its own range, so the day is not compared with the month. Second 60 is let through,
// as a leap second has it.
bool IsDate(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS+HH:MM
  return text.size() == kDateLength && Digits(text, 0, 4, 0, 9999) && text[4] == '-' &&
         Digits(text, 5, 2, 1, 12) && text[7] == '-' && Digits(text, 8, 2, 1, 31) &&
         text[10] == 'T' && Digits(text, 11, 2, 0, 23) && text[13] == ':' &&
         Digits(text, 14, 2, 0, 59) && text[16] == ':' && Digits(text, 17, 2, 0, 60) &&
         (text[19] == '+' || text[19] == '-') && Digits(text, 20, 2, 0, 23) && text[22] == ':' &&
         Digits(text, 23, 2, 0, 59);
}

// Capitals, blanks and tabs are refused, so an accepted name cannot break the line's fields apart.
bool IsCourseName(std::string_view text) {
  if (text.empty() || text.size() > kLongestCourse) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

std::optional<std::int64_t> Number(std::string_view text) {
  // Nine digits reach at most 999999999, so the sum below cannot overflow. Signs and blanks are
  // refused as well.
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// There are 6000 hundredths in a minute: 6203 gives 1 minute, 6203 / 100 % 60 = 2 seconds and 3
// hundredths, written 1:02.03.
std::string TimeText(std::int64_t hundredths) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", static_cast<long long>(hundredths / 6000),
                static_cast<long long>(hundredths / 100 % 60),
                static_cast<long long>(hundredths % 100));
  return text;
}

void TellDamaged(const std::string& path, const RunTable& table, std::ostream& warnings) {
  if (table.DamagedLines == 0) return;
  warnings << "velmorta: " << path << ": " << table.DamagedLines
           << (table.DamagedLines == 1 ? " damaged line" : " damaged lines") << " skipped (line "
           << table.FirstDamagedLine << ")\n";
}

// Two of the codes get wording of their own; the rest are described by strerror.
std::string ReadFault(const std::string& path, int error) {
  return "velmorta: " + path + " cannot be read: " +
         (error == kNotARegularFile ? std::string("no ordinary file is there")
          : error == kFileTooLong   ? std::string("it is larger than any table of runs")
                                    : std::string(std::strerror(error)));
}

}  // namespace

std::string_view RunTableHeader() {
  return kHeader;
}

// Writes the fields in the order ParseRunLine reads them. Nothing is checked here, so a run with
// an invalid field would come back as a damaged line.
std::string RunLine(const RunEntry& run) {
  std::string line = run.Date + "\t" + run.Course + "\t" + std::to_string(run.Time);
  for (std::int64_t split : run.Splits) line += "\t" + std::to_string(split);
  return line + "\n";
}

// Accepts a line only when every field is valid, so a run is never half filled in.
std::optional<RunEntry> ParseRunLine(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t at = 0;;) {
    const std::size_t tab = line.find('\t', at);
    // The last field has no tab after it; passing npos as the length takes the rest of the line.
    // Empty fields are kept and count towards the number expected.
    fields.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
    if (tab == std::string_view::npos) break;
    at = tab + 1;
  }
  if (fields.size() != 3 + kRunSplits) return std::nullopt;
  if (!IsDate(fields[0]) || !IsCourseName(fields[1])) return std::nullopt;
  RunEntry run;
  run.Date = fields[0];
  run.Course = fields[1];
  const std::optional<std::int64_t> time = Number(fields[2]);
  if (!time || *time < 1 || *time > kLongestRunTime) return std::nullopt;
  run.Time = *time;
  std::int64_t before = 0;
  for (std::size_t i = 0; i < kRunSplits; ++i) {
    const std::optional<std::int64_t> split = Number(fields[3 + i]);
    // Splits must rise strictly, and as before starts at 0 the first must be at least 1.
    if (!split || *split <= before) return std::nullopt;
    run.Splits[i] = before = *split;
  }
  // The last split is the finish, so it has to equal the total: a time of 6203 needs a last split
  // of 6203.
  if (before != run.Time) return std::nullopt;
  return run;
}

RunTable ParseRunTable(std::string_view text) {
  RunTable table;
  std::size_t number = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::string_view line =
        text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    // Stepping past the newline ends the loop after a final one, so it adds no empty line. An
    // empty line in the middle is counted as damaged.
    at = end == std::string_view::npos ? text.size() : end + 1;
    ++number;
    // The header is skipped only as the first line, and is compared without its newline because
    // line has none. Elsewhere it counts as damaged.
    if (number == 1 && line == kHeader.substr(0, kHeader.size() - 1)) continue;
    if (std::optional<RunEntry> run = ParseRunLine(line)) {
      table.Runs.push_back(std::move(*run));
    } else {
      // The count is tested before it goes up, so only the first damaged line sets the number,
      // counted from 1.
      if (table.DamagedLines++ == 0) table.FirstDamagedLine = number;
      table.Damaged.emplace_back(line);
    }
  }
  return table;
}

std::string EncodeRunTable(const std::vector<RunEntry>& runs,
                           const std::vector<std::string>& damaged) {
  std::string text(kHeader);
  // Damaged lines gather directly under the header, wherever they stood before, and keep their
  // order among themselves.
  for (const std::string& line : damaged) text += line + "\n";
  for (const RunEntry& run : runs) text += RunLine(run);
  return text;
}

// Keeps a run when it is among the last kKeptLastRuns or among the kKeptBestPerCourse fastest of
// its course. Marking first and copying afterwards keeps the table's order and takes a run that
// meets both rules only once.
std::vector<RunEntry> BoundRuns(const std::vector<RunEntry>& runs) {
  std::vector<bool> keep(runs.size(), false);
  // The comparison guards the unsigned subtraction, which would wrap round for a short table.
  for (std::size_t i = runs.size() > kKeptLastRuns ? runs.size() - kKeptLastRuns : 0;
       i < runs.size(); ++i) {
    keep[i] = true;
  }
  std::map<std::string, std::vector<std::size_t>> by_course;
  for (std::size_t i = 0; i < runs.size(); ++i) by_course[runs[i].Course].push_back(i);
  for (auto& [course, indices] : by_course) {
    // A stable sort, so of equal times the one earlier in the table is preferred.
    std::stable_sort(indices.begin(), indices.end(),
                     [&](std::size_t a, std::size_t b) { return runs[a].Time < runs[b].Time; });
    for (std::size_t k = 0; k < indices.size() && k < kKeptBestPerCourse; ++k) {
      keep[indices[k]] = true;
    }
  }
  std::vector<RunEntry> kept;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (keep[i]) kept.push_back(runs[i]);
  }
  return kept;
}

std::string LocalIsoTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  const long offset = local.tm_gmtoff;
  // The sign is split off before dividing: an offset of -1800 seconds has 0 whole hours, yet must
  // be written -00:30.
  const long size = offset < 0 ? -offset : offset;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec, offset < 0 ? '-' : '+', size / 3600, size / 60 % 60);
  return text;
}

// Reads, extends and rewrites the table within one UpdateFileBytes call. The table and the fault
// live outside the callback because the messages are written after it has returned.
bool AppendRun(const std::string& path, const RunEntry& run, std::ostream& warnings) {
  std::string fault;
  RunTable table;
  const int error = UpdateFileBytes(
      path, kLargestTable, [&](const FileBytes& file) -> std::optional<std::string> {
        // A missing file is accepted, and the first race then starts the table. After any other
        // read error nothing is returned to write, so a table that could not be read is not
        // replaced.
        if (file.error != 0 && file.error != ENOENT) {
          fault = ReadFault(path, file.error);
          return std::nullopt;
        }
        table = ParseRunTable(
            std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
        // Added at the end, since BoundRuns takes the last entries for the newest.
        table.Runs.push_back(run);
        return EncodeRunTable(BoundRuns(table.Runs), table.Damaged);
      });
  // Tested before error, so a failed read is reported as such and not as a failed write.
  if (!fault.empty()) {
    warnings << fault << "; the race is not added\n";
    return false;
  }
  TellDamaged(path, table, warnings);
  if (error != 0) {
    warnings << "velmorta: " << path << " cannot be written: "
             << (error == kNotARegularFile ? "no ordinary file is there" : std::strerror(error))
             << "\n";
    return false;
  }
  return true;
}

RunTable ReadRunTable(const std::string& path, std::ostream& warnings) {
  const FileBytes file = ReadFileBytes(path, kLargestTable);
  // No table yet is the normal state before the first finished race, so no warning is given.
  if (file.error == ENOENT) return RunTable{};
  if (file.error != 0) {
    warnings << ReadFault(path, file.error) << "\n";
    return RunTable{};
  }
  RunTable table = ParseRunTable(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  TellDamaged(path, table, warnings);
  return table;
}

std::string RecordsText(const RunTable& table, const std::optional<std::string>& course) {
  // Holds pointers into table.Runs, which stays unchanged here. The map also puts the courses in
  // order of name.
  std::map<std::string, std::vector<const RunEntry*>> by_course;
  for (const RunEntry& run : table.Runs) {
    if (!course || run.Course == *course) by_course[run.Course].push_back(&run);
  }
  if (by_course.empty()) {
    return course ? "No finished race on " + *course + " yet.\n" : "No finished race yet.\n";
  }
  std::size_t width = 0;
  for (auto& [id, runs] : by_course) {
    std::stable_sort(runs.begin(), runs.end(),
                     [](const RunEntry* a, const RunEntry* b) { return a->Time < b->Time; });
    if (runs.size() > kShownPerCourse) runs.resize(kShownPerCourse);
    // Measured over the shown runs of all courses, so the times line up from one course to the
    // next.
    for (const RunEntry* run : runs) width = std::max(width, TimeText(run->Time).size());
  }
  std::string text;
  for (const auto& [id, runs] : by_course) {
    if (!text.empty()) text += "\n";
    text += id + "\n";
    for (std::size_t place = 0; place < runs.size(); ++place) {
      const std::string time = TimeText(runs[place]->Time);
      const std::string rank = std::to_string(place + 1) + ".";
      // The rank is padded to 4 characters, so the subtraction needs a rank no longer than that;
      // with at most 10 places the longest is "10.", which gets one blank.
      text += std::string(4 - rank.size(), ' ') + rank + "  " +
              std::string(width - time.size(), ' ') + time + "  " + runs[place]->Date + "\n";
    }
  }
  return text;
}
