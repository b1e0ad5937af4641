// The multimedia timers under test control: a clock that moves only when told, and a way to
// leave no timer to be had.
#pragma once

#include <atomic>
#include <chrono>
#include <vector>

#include "platform/media/MMSystem.h"

// Put in for the timer thread while it lives. Create and destroy it while no timer runs.
class ScopedFakeTimerClock : public MultimediaTimerClock {
 public:
  ScopedFakeTimerClock();
  ~ScopedFakeTimerClock() override;
  ScopedFakeTimerClock(const ScopedFakeTimerClock&) = delete;
  ScopedFakeTimerClock& operator=(const ScopedFakeTimerClock&) = delete;

  std::chrono::steady_clock::time_point Now() const override;
  // Milliseconds since the clock was put in.
  long long Elapsed() const { return elapsed_ms_; }
  // Moves the clock on; from any thread but the timer thread it returns once every tick due by
  // then has been delivered. Callbacks may call it to stand for the time they take.
  void Advance(long long ms);

 private:
  const std::chrono::steady_clock::time_point start_;
  std::atomic<long long> elapsed_ms_{0};
};

// Holds every free multimedia timer while it lives, as other programs might, so timeSetEvent
// hands out none.
class ScopedNoFreeTimers {
 public:
  ScopedNoFreeTimers();
  ~ScopedNoFreeTimers();
  ScopedNoFreeTimers(const ScopedNoFreeTimers&) = delete;
  ScopedNoFreeTimers& operator=(const ScopedNoFreeTimers&) = delete;

 private:
  std::vector<MMRESULT> held_;
};
