#include "components/HTimer.h"

THITimer::THITimer(TComponent* AOwner) : TComponent(AOwner) {}

THITimer::~THITimer() {
  enabled_ = false;
  UpdateTimer();
}

void THITimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  UpdateTimer();
}

void THITimer::SetInterval(std::uint32_t value) {
  if (value == interval_) return;
  interval_ = value;
  UpdateTimer();
}

void THITimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void THITimer::Timer() {
  if (OnTimer) OnTimer(this);
}

void THITimer::UpdateTimer() {
  if (timer_id_ != 0) {
    timeKillEvent(timer_id_);
    timer_id_ = 0;
  }
  if (!enabled_ || interval_ == 0 || !OnTimer) return;
  timer_id_ =
      timeSetEvent(interval_, interval_, &THITimer::TimerCallback,
                   reinterpret_cast<DWORD_PTR>(this), TIME_PERIODIC | TIME_CALLBACK_FUNCTION);
  if (timer_id_ == 0) throw EHITimerError("No timer available");
}

void THITimer::TimerCallback(unsigned, unsigned, DWORD_PTR dwUser, DWORD_PTR, DWORD_PTR) {
  reinterpret_cast<THITimer*>(dwUser)->Timer();
}
