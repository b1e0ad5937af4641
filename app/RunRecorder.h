// The recording of the race being driven: where the car was on each racing frame and the race
// clock at each split, kept until the ending decides whether it is the new best run.
#pragma once

#include <cstdint>

#include "app/BestRunFile.h"

class TRunRecorder {
 public:
  // A new race on the course files of this hash; what was recorded before is dropped.
  void Start(std::uint64_t course_hash);
  // One racing frame: the scroll position after the move and the heading shown.
  void AddFrame(std::int32_t x, std::int32_t y, std::int32_t direction);
  // The race clock in hundredths at split `index` (0 .. kRunSplits - 1); a split already taken
  // keeps its first time, and one the file cannot hold is not taken.
  void AddSplit(int index, std::int64_t clock);
  // Split `index` was taken already (or lies outside the run).
  bool HasSplit(int index) const;
  // True when the recording is one whole race of this time: a frame for every hundredth and
  // every split taken. The run then carries the time.
  bool Finish(const BestTime& time);
  const BestRun& Run() const { return run_; }
  std::size_t FrameCount() const { return run_.Frames.size(); }

 private:
  BestRun run_;
  bool overflowed_ = false;
};
