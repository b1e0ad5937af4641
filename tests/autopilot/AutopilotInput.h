// The real input with the test driver at the arrow keys: while a race runs, the arrow keys
// read as the autopilot steers; every other key, and the arrows outside a race, read as they
// are. For end-to-end tests that drive whole races in the real program.
//
// VELMORTA_AUTOPILOT_WAIT lists, race by race, how many hundredths of the race clock the driver
// holds no arrow after the start: "15 0" makes it wait 15 in the first race and none in the
// second; the last number holds for the races after. Unset, it never waits.
#pragma once

#include <optional>
#include <vector>

#include "platform/services/Input.h"
#include "tests/autopilot/Autopilot.h"

class AutopilotInput final : public InputService {
 public:
  explicit AutopilotInput(InputService& inner);

  bool KeyDown(int vk) override;

  std::int16_t AsyncKeyState(int vk) override { return inner_.AsyncKeyState(vk); }
  TPoint CursorPos() override { return inner_.CursorPos(); }
  TPoint ScreenToClient(const TForm& form, TPoint screen) override {
    return inner_.ScreenToClient(form, screen);
  }
  JoystickState ReadJoystick(int index) override { return inner_.ReadJoystick(index); }

 private:
  InputService& inner_;
  std::optional<Autopilot> pilot_;
  std::vector<int> waits_;
  std::size_t races_ = 0;
};
