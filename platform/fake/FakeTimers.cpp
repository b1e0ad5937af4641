/*
 * Gives a test control of the multimedia timers, by replacing their clock or by using up the free
 * ones.
 */
#include "platform/fake/FakeTimers.h"

ScopedFakeTimerClock::ScopedFakeTimerClock() : start_(std::chrono::steady_clock::now()) {
  SetMultimediaTimerClock(this);
}

ScopedFakeTimerClock::~ScopedFakeTimerClock() {
  SetMultimediaTimerClock(nullptr);
}

std::chrono::steady_clock::time_point ScopedFakeTimerClock::Now() const {
  return start_ + std::chrono::milliseconds(elapsed_ms_.load());
}

void ScopedFakeTimerClock::Advance(long long ms) {
  // The time moves before the notice goes out, so a thread woken by it reads the new time.
  elapsed_ms_ += ms;
  MultimediaTimerClockMoved();
}

namespace {
void Unused(unsigned, unsigned, DWORD_PTR, DWORD_PTR, DWORD_PTR) {}
}  // namespace

// A return of 0 means no timer is left and ends the loop; the ids are kept so the destructor can
// release them.
ScopedNoFreeTimers::ScopedNoFreeTimers() {
  // An hour's period: the held timers never tick while a test runs.
  while (const MMRESULT id = timeSetEvent(3600000, 0, &Unused, 0, TIME_PERIODIC)) {
    held_.push_back(id);
  }
}

ScopedNoFreeTimers::~ScopedNoFreeTimers() {
  for (const MMRESULT id : held_) timeKillEvent(id);
}
