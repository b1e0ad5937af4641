#include "tests/autopilot/FastClock.h"

#include <algorithm>

FastClock::FastClock(ClockService& inner, std::uint32_t factor)
    : inner_(inner),
      wanted_(std::max<std::uint32_t>(1, factor)),
      factor_(wanted_.load()),
      inner_base_(inner.TickCount()),
      base_(inner_base_) {}

void FastClock::SetFactor(std::uint32_t factor) {
  wanted_.store(std::max<std::uint32_t>(1, factor));
}

std::uint32_t FastClock::Read(std::uint32_t& factor) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const std::uint32_t inner = inner_.TickCount();
  const std::uint32_t wanted = wanted_.load();
  if (wanted != factor_) {
    base_ += (inner - inner_base_) * factor_;
    inner_base_ = inner;
    factor_ = wanted;
  }
  factor = factor_;
  return base_ + (inner - inner_base_) * factor_;
}

std::uint32_t FastClock::TickCount() {
  std::uint32_t factor = 1;
  return Read(factor);
}

void FastClock::WaitForTickAfter(std::uint32_t tick) {
  while (TickCount() == tick) inner_.WaitForTickAfter(inner_.TickCount());
}

void FastClock::WaitUntilTick(std::uint32_t due) {
  // Signed distance on the wrapping counter: a due time passed already needs no wait. Waited
  // again when the factor fell meanwhile.
  std::uint32_t factor = 1;
  std::int32_t ahead = 0;
  while ((ahead = static_cast<std::int32_t>(due - Read(factor))) > 0) {
    const auto inner_ahead = (static_cast<std::uint32_t>(ahead) + factor - 1) / factor;
    inner_.WaitUntilTick(inner_.TickCount() + inner_ahead);
  }
}
