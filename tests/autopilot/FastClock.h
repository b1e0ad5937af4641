// The installed clock run a whole number of times as fast: the program's frames, timers and race
// clock all follow it, so a race of two minutes takes a few seconds. For end-to-end tests where
// what is tested is not the race's pace (VELMORTA_AUTOPILOT_SPEED of the test driver's program).
#pragma once

#include <cstdint>

#include "platform/services/Clock.h"

class FastClock final : public ClockService {
 public:
  // factor 1 shows the inner clock as it is.
  FastClock(ClockService& inner, std::uint32_t factor);

  std::uint32_t TickCount() override;
  void WaitForTickAfter(std::uint32_t tick) override;
  void WaitUntilTick(std::uint32_t due) override;

 private:
  ClockService& inner_;
  std::uint32_t factor_;
  // The inner count at the start, which both clocks show then.
  std::uint32_t start_;
};
