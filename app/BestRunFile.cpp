/*
 * Turns a recorded run into the bytes of a run file and back, and refuses bytes that do not form
 * one whole run. Reading passes down through ReadBestRunFor, ReadRunFile and DecodeBestRun to
 * IsWholeRun, and the first problem found comes back up as a RunFileProblem. Both the decoder and
 * ReadBestRunFor fill a local run and move it out only on success, so a failed read leaves the
 * caller's run as it was. EncodeBestRun makes no such check: a run that IsWholeRun refuses gives
 * bytes the decoder refuses.
 */
#include "app/BestRunFile.h"

#include <cerrno>

#include "platform/files/Crc32.h"
#include "platform/files/FileErrors.h"
#include "platform/files/Files.h"
#include "platform/files/LittleEndian.h"

namespace {
constexpr std::uint8_t kMagic[4] = {'V', 'B', 'R', 'N'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHashAt = 8;
constexpr std::size_t kTimeAt = 16;
constexpr std::size_t kSplitCountAt = 28;
constexpr std::size_t kSplitsAt = 32;
constexpr std::size_t kFrameCountAt = 56;
constexpr std::size_t kFramesAt = 60;
constexpr std::size_t kFrameSize = 9;
constexpr std::size_t kChecksumSize = 4;
// With MaxRunFrames at 360000 this is 60 + 9 * 360000 + 4 = 3240064 bytes. It limits both the read
// from disk and the decoder.
constexpr std::size_t kLargestFile = kFramesAt + kFrameSize * MaxRunFrames + kChecksumSize;

// Values are stored as unsigned bits, and the cast brings the sign back: 0xFFFFFFFF becomes -1.
std::int32_t LoadI32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(LoadLE32(p));
}

}  // namespace

// The minutes have no upper limit of their own; the frame count ties them down. A run of 1 minute,
// 2 seconds and 3 hundredths needs exactly 6203 frames and a last split of 6203. A run of zero
// time fails, because its splits would have to rise above 0 and still end at 0.
bool IsWholeRun(const BestRun& run) {
  const BestTime& t = run.Time;
  if (t.Min < 0 || t.Sec < 0 || t.Sec > 59 || t.Cent < 0 || t.Cent > 99) return false;
  if (Hundredths(t) != static_cast<std::int64_t>(run.Frames.size())) return false;
  std::int32_t before = 0;
  for (std::int32_t split : run.Splits) {
    if (split <= before) return false;
    before = split;
  }
  // After the loop this holds the last split, the end of the last lap.
  if (before != Hundredths(t)) return false;
  for (const RunFrame& frame : run.Frames) {
    if (frame.Direction < 1 || frame.Direction > 8) return false;
  }
  return true;
}

// The texts are clauses that complete a sentence about the file. The switch has no default, so a
// compiler that checks enum switches can point out a new problem without a text; the return after
// it catches values outside the enum.
const char* Describe(RunFileProblem problem) {
  switch (problem) {
    case RunFileProblem::None:
      return "valid";
    case RunFileProblem::Missing:
      return "there is none";
    case RunFileProblem::Unreadable:
      return "it cannot be read";
    case RunFileProblem::TooLarge:
      return "it is larger than any run";
    case RunFileProblem::CutShort:
      return "it is cut short";
    case RunFileProblem::BadMagic:
      return "it is not a run file";
    case RunFileProblem::BadVersion:
      return "its version is unknown";
    case RunFileProblem::BadSplitCount:
      return "its split count is wrong";
    case RunFileProblem::FramesBeyondFile:
      return "its frames reach beyond its end";
    case RunFileProblem::BadLength:
      return "it has bytes after its frames";
    case RunFileProblem::BadChecksum:
      return "its checksum does not match";
    case RunFileProblem::BadContent:
      return "its time, splits or headings are inconsistent";
    case RunFileProblem::ForeignCourse:
      return "it was driven on other course files";
    case RunFileProblem::NotTheRecord:
      return "its time is not the record";
  }
  return "unknown problem";
}

// The buffer gets its final size first, so the stores below need no growth: two frames make 60 +
// 18 + 4 = 82 bytes. A change to the field offsets here has to be matched in DecodeBestRun.
std::vector<std::uint8_t> EncodeBestRun(const BestRun& run) {
  std::vector<std::uint8_t> bytes(kFramesAt + kFrameSize * run.Frames.size() + kChecksumSize);
  std::uint8_t* p = bytes.data();
  for (int i = 0; i < 4; ++i) p[i] = kMagic[i];
  StoreLE32(p + 4, kVersion);
  StoreLE64(p + kHashAt, run.CourseHash);
  StoreLE32(p + kTimeAt, static_cast<std::uint32_t>(run.Time.Min));
  StoreLE32(p + kTimeAt + 4, static_cast<std::uint32_t>(run.Time.Sec));
  StoreLE32(p + kTimeAt + 8, static_cast<std::uint32_t>(run.Time.Cent));
  StoreLE32(p + kSplitCountAt, kRunSplits);
  for (int i = 0; i < kRunSplits; ++i)
    StoreLE32(p + kSplitsAt + 4 * i, static_cast<std::uint32_t>(run.Splits[i]));
  StoreLE32(p + kFrameCountAt, static_cast<std::uint32_t>(run.Frames.size()));
  std::uint8_t* f = p + kFramesAt;
  for (const RunFrame& frame : run.Frames) {
    StoreLE32(f, static_cast<std::uint32_t>(frame.X));
    StoreLE32(f + 4, static_cast<std::uint32_t>(frame.Y));
    f[8] = frame.Direction;
    f += kFrameSize;
  }
  // By now f stands just past the last frame, so f - p is the length the checksum covers. It has
  // to be stored last, after every byte it sums up.
  StoreLE32(f, Crc32(p, static_cast<std::size_t>(f - p)));
  return bytes;
}

// The size is compared before each group of fields is read, and the magic comes before the other
// lengths. Six bytes of some other file are therefore BadMagic, while six bytes that start with
// the magic are CutShort.
RunFileProblem DecodeBestRun(const std::uint8_t* data, std::size_t size, BestRun& run) {
  if (size > kLargestFile) return RunFileProblem::TooLarge;
  if (size < 4) return RunFileProblem::CutShort;
  for (int i = 0; i < 4; ++i) {
    if (data[i] != kMagic[i]) return RunFileProblem::BadMagic;
  }
  if (size < 8) return RunFileProblem::CutShort;
  if (LoadLE32(data + 4) != kVersion) return RunFileProblem::BadVersion;
  if (size < kSplitsAt) return RunFileProblem::CutShort;
  // The offsets of the frame count and the frames are fixed for this number of splits, so another
  // count could not be read with them.
  if (LoadLE32(data + kSplitCountAt) != kRunSplits) {
    return RunFileProblem::BadSplitCount;
  }
  if (size < kFramesAt) return RunFileProblem::CutShort;
  const std::uint32_t frames = LoadLE32(data + kFrameCountAt);
  // Compared in 64 bits, so that no count can wrap around the size.
  const std::uint64_t needed = kFramesAt + std::uint64_t{kFrameSize} * frames + kChecksumSize;
  // For 100 frames 964 bytes are needed: a file of 963 stops here, and one of 965 is BadLength
  // below.
  if (needed > size) {
    // A file cut inside its frames looks the same as a count too large for it.
    return RunFileProblem::FramesBeyondFile;
  }
  if (needed < size) return RunFileProblem::BadLength;
  const std::size_t body = size - kChecksumSize;
  if (LoadLE32(data + body) != Crc32(data, body)) return RunFileProblem::BadChecksum;

  BestRun read;
  read.CourseHash = LoadLE64(data + kHashAt);
  read.Time =
      BestTime{LoadI32(data + kTimeAt), LoadI32(data + kTimeAt + 4), LoadI32(data + kTimeAt + 8)};
  for (int i = 0; i < kRunSplits; ++i) read.Splits[i] = LoadI32(data + kSplitsAt + 4 * i);
  // The count has passed the length check by now, so it cannot ask for more frames than the data
  // holds.
  read.Frames.resize(frames);
  const std::uint8_t* f = data + kFramesAt;
  for (RunFrame& frame : read.Frames) {
    frame = RunFrame{LoadI32(f), LoadI32(f + 4), f[8]};
    f += kFrameSize;
  }
  // A matching checksum only shows that the bytes are as they were summed, so the values are still
  // checked for sense.
  if (!IsWholeRun(read)) return RunFileProblem::BadContent;
  run = std::move(read);
  return RunFileProblem::None;
}

RunFileProblem ReadRunFile(const std::string& path, BestRun& run) {
  // Bounded by the largest run, so a huge file or a device in its place costs nothing.
  const FileBytes file = ReadFileBytes(path, kLargestFile);
  if (file.error == ENOENT) return RunFileProblem::Missing;
  if (file.error == kFileTooLong) return RunFileProblem::TooLarge;
  if (file.error != 0) return RunFileProblem::Unreadable;
  return DecodeBestRun(file.bytes.data(), file.bytes.size(), run);
}

RunFileProblem ReadBestRunFor(const std::string& path, std::uint64_t course_hash,
                              const BestTime& record, BestRun& run) {
  BestRun read;
  const RunFileProblem problem = ReadRunFile(path, read);
  if (problem != RunFileProblem::None) return problem;
  // The course is compared before the time, so a run that differs in both is reported as
  // ForeignCourse.
  if (read.CourseHash != course_hash) return RunFileProblem::ForeignCourse;
  if (!(read.Time == record)) return RunFileProblem::NotTheRecord;
  run = std::move(read);
  return RunFileProblem::None;
}
