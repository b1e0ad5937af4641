// THITimer: a timer component with the interface of a form timer (Enabled, Interval, OnTimer)
// driven by a multimedia timer, so its period is accurate to the millisecond.
//
// OnTimer runs on the multimedia timer's thread, not on the main thread, and the component
// hands nothing over to the main thread: a handler may only do what is safe from another
// thread (increment an atomic counter, say). Assign OnTimer while no timer runs. The setters
// and the destructor belong to the main thread; the destructor stops the timer, waiting for a
// tick in progress, before the component's memory goes.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "platform/forms/TimerBase.h"
#include "platform/media/MMSystem.h"

// Raised when no multimedia timer can be had: "No timer available".
class EHITimerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class THITimer : public TTimerBase {
 public:
  static constexpr bool DefaultEnabled = true;
  static constexpr std::uint32_t DefaultInterval = 10;

  // Starts no timer.
  explicit THITimer(TComponent* AOwner);
  ~THITimer() override;

  // Enabled and Interval (TTimerBase): an equal value changes nothing; a new one is stored and
  // the timer set anew (which begins a fresh period). SetEnabled and SetInterval raise
  // EHITimerError when a timer is wanted and none can be had; the value stays stored and no
  // timer runs. OnTimer is called with this component as sender at every tick, on the timer's
  // thread. Assigning it starts and stops nothing: it counts from the next change of Enabled or
  // Interval.

  // The running multimedia timer's id; 0 when none runs.
  std::uint32_t TimerID() const { return timer_id_; }

  // After the stored settings are applied: starts the timer if they allow it.
  void Loaded() override;

 protected:
  // One tick: calls OnTimer when it is assigned.
  virtual void Timer();
  // Kills the running timer, then starts one if Enabled, Interval and OnTimer allow it.
  void Restart() override;

 private:
  static void TimerCallback(unsigned uTimerID, unsigned uMsg, DWORD_PTR dwUser, DWORD_PTR dw1,
                            DWORD_PTR dw2);

  std::uint32_t timer_id_ = 0;
};
