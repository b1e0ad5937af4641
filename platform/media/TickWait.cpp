#include "platform/media/TickWait.h"

#include <algorithm>

namespace {
constexpr std::chrono::milliseconds kMillisecond{1};
// Beyond this, the two clocks may have drifted apart by more than the naps can mend cheaply.
constexpr std::int32_t kFreshMs = 100;
}  // namespace

void TickWait::Until(std::uint32_t due) {
  const auto left = static_cast<std::int32_t>(due - hooks_.ticks());
  if (left <= 0) return;
  const Clock::time_point start = hooks_.now();
  // The counter turns to `due` between left - 1 and left milliseconds from now.
  const Clock::time_point soonest = start + (left - 1) * kMillisecond;
  const Clock::time_point latest = start + left * kMillisecond;
  const auto ahead = static_cast<std::int32_t>(due - turn_tick_);
  Clock::time_point target = soonest;
  if (known_ && ahead > 0 && ahead <= kFreshMs) {
    target = std::clamp(turn_ + ahead * kMillisecond, soonest, latest);
  }
  if (target > start) hooks_.sleep_until(target);
  // The last instant the counter was seen short of `due` (none: `target`).
  Clock::time_point short_at = target;
  bool napped = false;
  for (;;) {
    const Clock::time_point checked = hooks_.now();
    if (static_cast<std::int32_t>(hooks_.ticks() - due) >= 0) {
      // It turned between the last look short of it and this one.
      turn_ = napped ? short_at + (checked - short_at) / 2 : std::min(target, checked) - kEarlier;
      turn_tick_ = due;
      known_ = true;
      return;
    }
    short_at = checked;
    napped = true;
    hooks_.sleep_until(checked + kNap);
  }
}
