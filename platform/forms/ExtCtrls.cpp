#include "platform/forms/ExtCtrls.h"
#include "platform/services/Clock.h"

#include <algorithm>
#include <vector>

namespace {
// Every live timer, in creation order.
std::vector<TTimer*>& AllTimers() {
  static std::vector<TTimer*> timers;
  return timers;
}

// Shorter intervals are stretched to the timer step of the window system the game was made for.
// A game window that asks for 1 ms thus gets an event about every 15 ms, which is what keeps
// its pace when every burst is cut short to one frame (a mouse button held on the title bar).
constexpr unsigned kTimerStepMs = 15;
unsigned Step(unsigned interval) {
  return std::max(kTimerStepMs, interval);
}

// Signed distance from a to b on the wrapping 32-bit tick counter.
int TicksFrom(std::uint32_t a, std::uint32_t b) {
  return static_cast<std::int32_t>(b - a);
}
}  // namespace

TTimer::TTimer(TComponent* AOwner) : TTimerBase(AOwner, true, 1000) {
  AllTimers().push_back(this);
  Restart();
}

TTimer::~TTimer() {
  auto& all = AllTimers();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool TTimer::Active() const {
  return Enabled() && Interval() != 0 && OnTimer && !Designing() && !Destroying();
}

void TTimer::Restart() {
  due_ = TheClock().TickCount() + Step(Interval());
}

int TTimer::FireDue(std::uint32_t now) {
  // A snapshot: handlers may create, free, enable or disable timers.
  const std::vector<TTimer*> snapshot = AllTimers();
  int fired = 0;
  for (TTimer* timer : snapshot) {
    auto& all = AllTimers();
    if (std::find(all.begin(), all.end(), timer) == all.end()) continue;
    if (!timer->Active()) continue;
    if (TicksFrom(now, timer->due_) > 0) continue;
    // The next event falls one interval after this one; events missed meanwhile are not queued.
    timer->due_ = now + Step(timer->Interval());
    ++fired;
    TNotifyEvent handler = timer->OnTimer;
    RunHandler([&] { handler(timer); });
  }
  return fired;
}

int TTimer::MillisecondsUntilDue(std::uint32_t now) {
  int best = -1;
  for (const TTimer* timer : AllTimers()) {
    if (!timer->Active()) continue;
    const int wait = std::max(0, TicksFrom(now, timer->due_));
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}
