// What the form timer (TTimer) and the multimedia timer component (THITimer) share: Enabled,
// Interval and OnTimer, where an equal value changes nothing and a new one is stored and the
// timer set anew.
#pragma once

#include <cstdint>

#include "platform/forms/Classes.h"

class TTimerBase : public TComponent {
 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Milliseconds between events; 0 runs no timer.
  std::uint32_t Interval() const { return interval_; }
  void SetInterval(std::uint32_t value);
  TNotifyEvent OnTimer;

 protected:
  TTimerBase(TComponent* AOwner, bool enabled, std::uint32_t interval)
      : TComponent(AOwner), enabled_(enabled), interval_(interval) {}

  // Sets the timer anew after Enabled or Interval took a new value (stored already).
  virtual void Restart() = 0;

 private:
  bool enabled_;
  std::uint32_t interval_;
};
