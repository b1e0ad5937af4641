/*
 * Collects a race's frames and splits in one BestRun that is reused from race to race. Start must
 * come first, and Finish judges the result.
 */
#include "app/RunRecorder.h"

#include <climits>

void TRunRecorder::Start(std::uint64_t course_hash) {
  // Reserved once for the longest run worth keeping, so racing frames never reallocate.
  if (run_.Frames.capacity() < MaxRunFrames) run_.Frames.reserve(MaxRunFrames);
  // Clearing keeps the reserved capacity.
  run_.Frames.clear();
  run_.Splits.fill(0);
  run_.CourseHash = course_hash;
  overflowed_ = false;
}

void TRunRecorder::AddFrame(std::int32_t x, std::int32_t y, std::int32_t direction) {
  if (run_.Frames.size() == MaxRunFrames) {
    // The frame is dropped but the overflow is remembered, so Finish refuses the shortened
    // recording.
    overflowed_ = true;
    return;
  }
  run_.Frames.push_back(RunFrame{x, y, static_cast<std::uint8_t>(direction)});
}

void TRunRecorder::AddSplit(int index, std::int64_t clock) {
  // HasSplit is also the range check for the index used below. Zero marks a split not yet taken,
  // so a clock of 0 cannot be stored.
  if (HasSplit(index) || clock <= 0 || clock > INT32_MAX) return;
  run_.Splits[static_cast<std::size_t>(index)] = static_cast<std::int32_t>(clock);
}

bool TRunRecorder::HasSplit(int index) const {
  return index < 0 || index >= kRunSplits || run_.Splits[static_cast<std::size_t>(index)] != 0;
}

bool TRunRecorder::Finish(const BestTime& time) {
  run_.Time = time;
  return !overflowed_ && IsWholeRun(run_);
}
