#include "tests/autopilot/FastClock.h"

#include <algorithm>
#include <thread>

FastClock::FastClock(ClockService& inner, std::uint32_t factor)
    : inner_(inner), wanted_(std::max<std::uint32_t>(1, factor)) {
  // Both clocks agree at the start.
  const std::uint32_t now = inner.TickCount();
  const std::uint32_t wanted = wanted_.load();
  pace_.store(Pack({now - now * wanted, wanted}));
}

void FastClock::SetFactor(std::uint32_t factor) {
  wanted_.store(std::max<std::uint32_t>(1, factor));
}

std::uint64_t FastClock::Pack(Pace pace) {
  return std::uint64_t{pace.factor} << 32 | pace.offset;
}

FastClock::Pace FastClock::Unpack(std::uint64_t word) {
  return {static_cast<std::uint32_t>(word), static_cast<std::uint32_t>(word >> 32)};
}

FastClock::Reading FastClock::Read() {
  for (;;) {
    const std::uint32_t sequence = sequence_.load();
    if (sequence & 1u) {
      std::this_thread::yield();
      continue;
    }
    const Pace pace = Unpack(pace_.load());
    if (pace.factor != wanted_.load()) {
      Change(sequence);
      continue;
    }
    const std::uint32_t inner = inner_.TickCount();
    if (sequence_.load() == sequence) return {pace, inner, sequence};
  }
}

void FastClock::Change(std::uint32_t changes) {
  if (!sequence_.compare_exchange_strong(changes, changes + 1)) return;
  const Pace pace = Unpack(pace_.load());
  const std::uint32_t wanted = wanted_.load();
  const std::uint32_t now = inner_.TickCount();
  pace_.store(Pack({pace.Shown(now) - now * wanted, wanted}));
  sequence_.store(changes + 2);
}

std::uint32_t FastClock::TickCount() {
  const Reading reading = Read();
  return reading.pace.Shown(reading.inner);
}

void FastClock::WaitForTickAfter(std::uint32_t tick) {
  while (TickCount() == tick) inner_.WaitForTickAfter(inner_.TickCount());
}

void FastClock::WaitUntilTick(std::uint32_t due) {
  for (;;) {
    const Reading reading = Read();
    const Pace pace = reading.pace;
    // Signed distance on the wrapping counter: a due time passed already needs no wait.
    const auto ahead = static_cast<std::int32_t>(due - pace.Shown(reading.inner));
    if (ahead <= 0) return;
    // Rounded up: never returns before the due time. At factor 1 exactly the inner clock's wait
    // for the count it shows then.
    const std::uint32_t inner_ahead =
        (static_cast<std::uint32_t>(ahead) + pace.factor - 1) / pace.factor;
    inner_.WaitUntilTick(reading.inner + inner_ahead);
    // The inner clock reached its due time, so this one reached `due`, unless the factor
    // changed meanwhile: then the rest is waited at the new pace.
    if (sequence_.load() == reading.changes && wanted_.load() == pace.factor) return;
  }
}
