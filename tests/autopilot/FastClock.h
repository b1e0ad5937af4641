// The installed clock run a whole number of times as fast: the program's frames, timers and race
// clock all follow it, so a race of two minutes takes a few seconds. For end-to-end tests where
// what is tested is not the race's pace (VELMORTA_AUTOPILOT_SPEED of the test driver's program).
// The factor may change while the program runs (SetFactor, safe in a signal handler): the count
// goes on from where it stands, at the new pace.
//
// The main thread and the multimedia timer thread both read it, several times a frame: a
// reading takes no lock while the factor stays, and a wait is the inner clock's own.
#pragma once

#include <atomic>
#include <cstdint>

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
  // The count is offset + inner × factor on the wrapping counter: the same as counting on from
  // where both clocks stood when the factor last changed.
  struct Pace {
    std::uint32_t offset;
    std::uint32_t factor;
    std::uint32_t Shown(std::uint32_t inner) const { return offset + inner * factor; }
  };
  static std::uint64_t Pack(Pace pace);
  static Pace Unpack(std::uint64_t word);

  // The pace in force, the wanted factor applied first, and a count of the inner clock read at
  // that pace; `changes` is the number of changes it follows.
  struct Reading {
    Pace pace;
    std::uint32_t inner;
    std::uint32_t changes;
  };
  Reading Read();
  // Sets the wanted factor in force, unless another thread is at it or did it since `changes`.
  void Change(std::uint32_t changes);

  ClockService& inner_;
  std::atomic<std::uint32_t> wanted_;
  std::atomic<std::uint64_t> pace_;
  // Twice the number of changes, plus one while one is made: a reading that saw it move reads
  // again, so that none combines the old pace with a count later than the one it was left at.
  std::atomic<std::uint32_t> sequence_{0};
};
