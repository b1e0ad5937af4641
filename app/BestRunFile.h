// "BestRun.dat": the recording of the race that set the record, kept beside "BestTime.dat" so
// that the next races can be driven against it (the ghost car and the split times).
//
// Layout, all numbers little-endian:
//
//   Offset     Size   Content
//   0          4      magic "VBRN"
//   4          4      version, unsigned: 1
//   8          8      course hash, unsigned: CourseFilesHash of the course map and the course
//                     picture the run was driven on (app/CourseHash.h)
//   16         12     run time: minutes, seconds (0..59), hundredths (0..99), signed 32-bit each,
//                     as "BestTime.dat" holds them
//   28         4      split count, unsigned: 6
//   32         24     split times, signed 32-bit each, in race-clock hundredths, in the order
//                     driven: per lap the first checkpoint crossing, then the counted lap. They
//                     rise strictly; the last one is the run time.
//   56         4      frame count n, unsigned: one frame per racing frame, so n equals the run
//                     time in hundredths; at most MaxRunFrames
//   60         9 × n  frames: the course scroll position (PosX, PosY) after the frame's move,
//                     signed 32-bit each, then the car's heading as shown on that frame (1..8)
//   60 + 9n    4      checksum, unsigned: CRC-32 (the zlib one) of every byte before it
//
// The file is exactly 64 + 9n bytes. A reader accepts nothing else: any difference is a
// problem it names (RunFileProblem), and the file is then not used. One exception, which no
// finished write leaves: where the file had to be written in place (a second name for it, a
// folder that takes no temporary file) and that write was cut short, a trailer follows that
// names where the old bytes and the new ones lie (platform/files/InPlaceTrailer.h); the file reader
// takes the bytes it names, which are one whole file of this layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/BestTimeFile.h"
#include "app/Race.h"

// A run is a race's laps; each lap gives two splits: its first checkpoint crossing and its end.
constexpr int kRunLaps = kRaceLaps;
constexpr int kRunSplits = 2 * kRunLaps;
// Enough frames for any run under the reset record, one a hundredth (360000).
constexpr std::uint32_t MaxRunFrames =
    (kResetRecord.Min * 60 + kResetRecord.Sec) * 100 + kResetRecord.Cent + 1;

struct RunFrame {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::uint8_t Direction = 1;
  friend bool operator==(const RunFrame&, const RunFrame&) = default;
};

struct BestRun {
  std::uint64_t CourseHash = 0;
  BestTime Time;
  std::array<std::int32_t, kRunSplits> Splits{};
  std::vector<RunFrame> Frames;
  friend bool operator==(const BestRun&, const BestRun&) = default;
};

enum class RunFileProblem {
  None,
  Missing,
  Unreadable,
  TooLarge,
  CutShort,
  BadMagic,
  BadVersion,
  BadSplitCount,
  FramesBeyondFile,
  BadLength,
  BadChecksum,
  BadContent,
  ForeignCourse,
  NotTheRecord,
};

// A run of one whole race: its time in range, a frame for every hundredth of it, splits rising
// strictly up to the time, headings 1..8.
bool IsWholeRun(const BestRun& run);

// A short English description of the problem, for a diagnostic line.
const char* Describe(RunFileProblem problem);

// The file's bytes for the run.
std::vector<std::uint8_t> EncodeBestRun(const BestRun& run);

// Reads a run from bytes; `run` is only changed when the answer is None.
RunFileProblem DecodeBestRun(const std::uint8_t* data, std::size_t size, BestRun& run);

// Reads a run file of any course and time: a run sent to be raced or watched.
RunFileProblem ReadRunFile(const std::string& path, BestRun& run);

// Reads the run file and checks that it belongs to the course and the record given: a run of
// another course or of another time is ForeignCourse or NotTheRecord.
RunFileProblem ReadBestRunFor(const std::string& path, std::uint64_t course_hash,
                              const BestTime& record, BestRun& run);
