// Waiting for a millisecond counter to show a value, with few wake-ups.
//
// The counter is the authority: Until returns only once it shows `due`. Where a fresh turn of
// the counter was seen, the instant `due` turns up is known to within a few microseconds, and
// one sleep reaches it; otherwise (the first wait, or after a pause) it sleeps through all but
// the last millisecond. Either way, short naps follow until the counter shows `due`, and what
// they find corrects the estimate: a wake-up that finds the counter there already pulls the
// next one a little earlier, one that finds it short moves it to where the turn was seen.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

class TickWait {
 public:
  using Clock = std::chrono::steady_clock;
  struct Hooks {
    std::function<std::uint32_t()> ticks;                // the counter
    std::function<Clock::time_point()> now;              // a clock that runs with it
    std::function<void(Clock::time_point)> sleep_until;  // may wake a little late
  };
  // The nap after a wake-up that came too early, and the step by which a wake-up that came
  // late enough pulls the next one earlier.
  static constexpr std::chrono::microseconds kNap{100};
  static constexpr std::chrono::microseconds kEarlier{20};

  explicit TickWait(Hooks hooks) : hooks_(std::move(hooks)) {}
  void Until(std::uint32_t due);

 private:
  Hooks hooks_;
  bool known_ = false;
  std::uint32_t turn_tick_ = 0;  // a value of the counter ...
  Clock::time_point turn_;       // ... and the instant it is thought to have turned up
};
