#include "tests/autopilot/FastClock.h"

#include <algorithm>

FastClock::FastClock(ClockService& inner, std::uint32_t factor)
    : inner_(inner), factor_(std::max<std::uint32_t>(1, factor)), start_(inner.TickCount()) {}

std::uint32_t FastClock::TickCount() {
  return start_ + (inner_.TickCount() - start_) * factor_;
}

void FastClock::WaitForTickAfter(std::uint32_t tick) {
  while (TickCount() == tick) inner_.WaitForTickAfter(inner_.TickCount());
}

void FastClock::WaitUntilTick(std::uint32_t due) {
  // Signed distance on the wrapping counter: a due time passed already needs no wait.
  const auto ahead = static_cast<std::int32_t>(due - TickCount());
  if (ahead <= 0) return;
  const auto inner_ahead = (static_cast<std::uint32_t>(ahead) + factor_ - 1) / factor_;
  inner_.WaitUntilTick(inner_.TickCount() + inner_ahead);
}
