// The tick counter and the waits on it: the clock service of the installed backend.
#pragma once

#include <cstdint>

class ClockService {
 public:
  virtual ~ClockService() = default;
  // Milliseconds since some start, 32-bit and wrapping.
  virtual std::uint32_t TickCount() = 0;
  // Returns once TickCount() differs from tick, sleeping instead of spinning.
  virtual void WaitForTickAfter(std::uint32_t tick) = 0;
  // Returns once TickCount() has reached due (on the wrapping counter), sleeping instead of
  // spinning; by default a WaitForTickAfter for each value the counter shows until then.
  virtual void WaitUntilTick(std::uint32_t due);
};

// The clock of the installed backend, or the one put in front of it.
ClockService& TheClock();
// Puts `clock` in front of the backend's clock (a test driver that runs the program faster);
// returns the one put before.
ClockService* InstallClock(ClockService* clock);
