// The window-message timer, panels and images.
#pragma once

#include <cstdint>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TimerBase.h"

// A timer fired by the message loop while it is idle, never inside another handler except from
// a nested modal loop. At most one event is pending per timer; intervals below 15 ms, the step of
// the window system's timers, fire every 15 ms. Enabled, Interval and OnTimer: TTimerBase; a new
// Enabled or Interval begins a fresh interval.
class TTimer : public TTimerBase {
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  // Fires every enabled timer that is due at tick now, once each. Returns how many fired.
  static int FireDue(std::uint32_t now);
  // Milliseconds from now until the next enabled timer is due (0 when one is due already), or
  // -1 when no timer is enabled.
  static int MillisecondsUntilDue(std::uint32_t now);

 private:
  void Restart() override;
  // Enabled with an interval and a handler, and of a live owner.
  bool Active() const;
  std::uint32_t due_ = 0;
};

enum class TPanelBevel { bvNone, bvLowered, bvRaised };

class TPanel : public TCustomControl {
 public:
  explicit TPanel(TComponent* AOwner) : TCustomControl(AOwner) {}
  TPanelBevel BevelOuter = TPanelBevel::bvRaised;
  bool Ctl3D = true;
};

class TImage : public TControl {
 public:
  explicit TImage(TComponent* AOwner) : TControl(AOwner) {}
  TIcon Picture;
  bool Stretch = false;
};
