/*
 * Runs a periodic multimedia timer whose callback receives the component as user data and calls
 * its virtual Timer. Restart kills the old timer before setting another, so at most one runs.
 */
#include "components/HTimer.h"

THITimer::THITimer(TComponent* AOwner) : TTimerBase(AOwner, DefaultEnabled, DefaultInterval) {}

THITimer::~THITimer() {
  // Waits for a tick in progress.
  if (timer_id_ != 0) timeKillEvent(timer_id_);
}

void THITimer::Loaded() {
  TComponent::Loaded();
  Restart();
}

void THITimer::Timer() {
  if (OnTimer) OnTimer(this);
}

void THITimer::Restart() {
  if (timer_id_ != 0) {
    timeKillEvent(timer_id_);
    // Cleared before the early return below, so the destructor won't kill a dead id.
    timer_id_ = 0;
  }
  if (!Enabled() || Interval() == 0 || !OnTimer) return;
  timer_id_ =
      timeSetEvent(Interval(), Interval(), &THITimer::TimerCallback,
                   reinterpret_cast<DWORD_PTR>(this), TIME_PERIODIC | TIME_CALLBACK_FUNCTION);
  if (timer_id_ == 0) throw EHITimerError("No timer available");
}

void THITimer::TimerCallback(unsigned, unsigned, DWORD_PTR dwUser, DWORD_PTR, DWORD_PTR) {
  reinterpret_cast<THITimer*>(dwUser)->Timer();
}
