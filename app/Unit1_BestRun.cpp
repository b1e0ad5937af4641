// The best run beside the record: each race is recorded, a race that sets the record keeps its
// recording in "BestRun.dat", and the next races show that run as a ghost car and compare their
// splits with it on the strip. Both can be switched off (app/GameOptions.h); neither changes a
// rule of the race.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CourseHash.h"
#include "app/SplitTime.h"
#include "app/Unit1.h"
#include "platform/files/FileLocations.h"

namespace {
// The ghost goes one draw level below the car (PutChar's 128) and mixes with the course (a
// blend of 0 to 99 averages its colours with the frame's), so that it reads as a shade of the
// car over road and grass alike.
constexpr int kGhostLevel = 127;
constexpr int kGhostBlend = 50;
// Farther from the car than this, a ghost lies wholly outside the 360 × 360 game screen.
constexpr std::int64_t kOffScreen = 400;

// The split text shows for three seconds of frames.
constexpr std::int32_t kSplitFrames = 3 * 60;

}  // namespace

void TForm1::StartRunTracking() {
  Options = ReadGameOptions(SavePosIni1->IniFileName());
  const std::uint64_t hash = CourseFilesHash(MapFile, ChosenCourse().PictureFile());
  Recording.Start(hash);
  SplitFramesLeft = 0;
  BestValid = false;
  if (Replaying || (!Options.Ghost && !Options.Splits)) return;
  TakeRunToRace(hash);
}

void TForm1::TakeRunToRace(std::uint64_t course_hash) {
  if (const auto& sent = StartOptions().Ghost) {
    if (!SentRunRead) {
      SentRunProblem = ReadRunFile(*sent, SentRun);
      SentRunRead = true;
    }
    const RunFileProblem problem = SentRunProblem != RunFileProblem::None ? SentRunProblem
                                   : SentRun.CourseHash != course_hash
                                       ? RunFileProblem::ForeignCourse
                                       : RunFileProblem::None;
    BestValid = problem == RunFileProblem::None;
    if (BestValid) {
      Best = SentRun;
    } else if (!SentRunTold) {
      std::fprintf(stderr, "velmorta: no ghost: %s: %s\n", sent->c_str(), Describe(problem));
      SentRunTold = true;
    }
    return;
  }
  const RunFileProblem problem =
      ReadBestRunFor(CourseRecordFile("BestRun.dat"), course_hash, Record, Best);
  BestValid = problem == RunFileProblem::None;
  // No run yet (no record driven here so far) is nothing to tell.
  if (!BestValid && problem != RunFileProblem::Missing) {
    std::fprintf(stderr, "velmorta: no ghost or split times: %s: %s\n",
                 CourseRecordFile("BestRun.dat").c_str(), Describe(problem));
  }
}

void TForm1::TrackRacingFrame(std::int32_t shown_direction, const RaceState& before) {
  const std::size_t frame = Recording.FrameCount();
  Recording.AddFrame(Race.PosX, Race.PosY, shown_direction);

  if (BestValid && Options.Ghost && frame < Best.Frames.size()) {
    const RunFrame& ghost = Best.Frames[frame];
    const std::int64_t dx = std::int64_t{ghost.X} - Race.PosX;
    const std::int64_t dy = std::int64_t{ghost.Y} - Race.PosY;
    if (dx > -kOffScreen && dx < kOffScreen && dy > -kOffScreen && dy < kOffScreen) {
      GW1->QueueBlendChar("Macine", ghost.Direction, kCarX + static_cast<int>(dx),
                          kCarY + static_cast<int>(dy), kGhostBlend, kGhostLevel);
    }
  }

  // Each lap gives two splits: its first checkpoint crossing and its end.
  int split = -1;
  if (Race.LapsLeft != before.LapsLeft) {
    split = 2 * (kRunLaps - before.LapsLeft) + 1;
  } else if (before.CheckPoint == 0 && Race.CheckPoint == 1) {
    split = 2 * (kRunLaps - Race.LapsLeft);
  }
  if (split >= 0) {
    const std::int64_t clock = Hundredths(Race.Time);
    const bool first = !Recording.HasSplit(split);
    Recording.AddSplit(split, clock);
    if (first && BestValid && Options.Splits) {
      ClearSplit();
      SplitText = SplitTimeText(clock - Best.Splits[static_cast<std::size_t>(split)]);
      SplitFramesLeft = kSplitFrames;
    }
  }
  ShowSplit();
}

void TForm1::ShowSplit() {
  if (SplitFramesLeft <= 0) return;
  Canvas()->TextOut(kSplitX, kSplitY, SplitText);
  if (--SplitFramesLeft == 0) ClearSplit();
}

void TForm1::ClearSplit() {
  if (SplitText.empty()) return;
  // The strip is the form's black: blanks on a black box cover the text. A blank is at least
  // half as wide as a digit or sign, so two per character reach past its end.
  TCanvas* canvas = Canvas();
  const TColor brush = canvas->Brush.Color;
  canvas->Brush.Color = clBlack;
  canvas->TextOut(kSplitX, kSplitY, std::string(2 * SplitText.size(), ' '));
  canvas->Brush.Color = brush;
  SplitText.clear();
  SplitFramesLeft = 0;
}

std::optional<std::string> TForm1::BestRunBytes() {
  // No best run kept, or no whole recording of this record: a run of an older record must not
  // stay behind either.
  if (!Options.KeepBestRun || !Recording.Finish(Record)) {
    return std::nullopt;
  }
  const std::vector<std::uint8_t> bytes = EncodeBestRun(Recording.Run());
  return std::string(bytes.begin(), bytes.end());
}

void TForm1::ReportRunProblem(const std::string& problem) {
  if (!problem.empty()) std::fprintf(stderr, "velmorta: %s\n", problem.c_str());
}
