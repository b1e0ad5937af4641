/*
 * Both setters store a changed value before calling Restart, so the override reads current
 * settings.
 */
#include "platform/forms/TimerBase.h"

void TTimerBase::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Restart();
}

void TTimerBase::SetInterval(std::uint32_t value) {
  if (value == interval_) return;
  interval_ = value;
  Restart();
}
