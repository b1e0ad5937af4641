// The installed clock run a whole number of times as fast: the program's frames, timers and race
// clock all follow it, so a race of two minutes takes a few seconds. For end-to-end tests where
// what is tested is not the race's pace (VELMORTA_AUTOPILOT_SPEED of the test driver's program).
// The factor may change while the program runs (SetFactor, safe in a signal handler): the count
// goes on from where it stands, at the new pace.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/services/Clock.h"

class FastClock final : public ClockService {
 public:
  // factor 1 shows the inner clock as it is.
  FastClock(ClockService& inner, std::uint32_t factor);

  // Takes effect at the next reading of the clock; 0 counts as 1.
  void SetFactor(std::uint32_t factor);

  std::uint32_t TickCount() override;
  void WaitForTickAfter(std::uint32_t tick) override;
  void WaitUntilTick(std::uint32_t due) override;

 private:
  // The count, the wanted factor applied first; sets factor to the one in force.
  std::uint32_t Read(std::uint32_t& factor);

  ClockService& inner_;
  std::atomic<std::uint32_t> wanted_;
  std::mutex mutex_;
  std::uint32_t factor_;
  // Both counts when the factor last changed: from there the count runs factor_ times as fast.
  std::uint32_t inner_base_;
  std::uint32_t base_;
};
