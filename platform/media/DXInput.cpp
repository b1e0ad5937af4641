/*
 * Turns the keyboard and one joystick into a single set of pressed states. Update empties the set
 * and then ORs in what each enabled device reads at that moment. The devices keep no pressed
 * states between updates; only the joystick's scaled axes stay behind, for X, Y and Z.
 */
#include "platform/media/DXInput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/files/LittleEndian.h"
#include "platform/forms/Forms.h"
#include "platform/services/Input.h"
#include "platform/services/Windows.h"

void TKeyboard::LoadAssigns(std::span<const std::uint8_t, KeyAssignsBytes> bytes) {
  std::size_t at = 0;
  for (auto& keys : Assigns) {
    for (std::int32_t& key : keys) {
      key = static_cast<std::int32_t>(LoadLE32(bytes.data() + at));
      at += 4;
    }
  }
}

TDXInputStates TKeyboard::Read() const {
  TDXInputStates states;
  InputService& input = TheInput();
  for (std::size_t state = 0; state < Assigns.size(); ++state) {
    for (const std::int32_t key : Assigns[state]) {
      // Zero marks an unused place, and a loaded table can hold any 32-bit value, so the code is
      // checked before the backend is asked.
      if (key > 0 && key < vk::Count && input.KeyDown(key)) states.set(state);
    }
  }
  return states;
}

// With deadZone 50 and range 1000, raw 16384 is a travel of about 0.5, and (0.5 - 0.05) / 0.95 *
// 1000 rounds to 474. The cap at 1.0 is for raw -32768, which would otherwise pass the end of the
// range. A dead zone of 1000 returns 0 before the division, whose divisor would be 0.
int TJoystick::ScaleAxis(int raw, int deadZone, int range) {
  if (range <= 0) return 0;
  const double dead = std::clamp(deadZone, 0, 1000) / 1000.0;
  const double travel = std::min(std::abs(raw) / 32767.0, 1.0);
  if (travel <= dead) return 0;
  const int value = static_cast<int>(std::lround((travel - dead) / (1.0 - dead) * range));
  return raw < 0 ? -value : value;
}

namespace {
struct PadButtonState {
  PadButton button;
  int state;
};
constexpr PadButtonState kPadButtonStates[] = {
    {padSouth, isButton1},       {padEast, isButton2},         {padWest, isButton3},
    {padNorth, isButton4},       {padLeftShoulder, isButton5}, {padRightShoulder, isButton6},
    {padBack, isButton7},        {padStart, isButton8},        {padLeftStick, isButton9},
    {padRightStick, isButton10}, {padGuide, isButton11},       {padDpadUp, isUp},
    {padDpadDown, isDown},       {padDpadLeft, isLeft},        {padDpadRight, isRight},
};
}  // namespace

TDXInputStates TJoystick::Read() {
  TDXInputStates states;
  const JoystickState joystick = TheInput().ReadJoystick(ID);
  if (!joystick.present) {
    // Without this, X, Y and Z would go on reporting the last position of a joystick that has
    // gone.
    axes_ = {0, 0, 0};
    return states;
  }
  for (int axis = jaX; axis <= jaZ; ++axis) {
    const auto a = static_cast<std::size_t>(axis);
    axes_[a] = ScaleAxis(joystick.axes[a], DeadZone[a], Range[a]);
  }
  states[isLeft] = X() < -Range[jaX] / 2;
  states[isRight] = X() > Range[jaX] / 2;
  states[isUp] = Y() < -Range[jaY] / 2;
  states[isDown] = Y() > Range[jaY] / 2;
  if (joystick.standard) {
    // Buttons only add states, so the d-pad works beside the stick directions set above.
    for (const PadButtonState& pad : kPadButtonStates) {
      if (joystick.buttons >> pad.button & 1u) states.set(static_cast<std::size_t>(pad.state));
    }
    return states;
  }
  for (int button = 0; button < 32; ++button) {
    if (joystick.buttons >> button & 1u) states.set(static_cast<std::size_t>(isButton1 + button));
  }
  return states;
}

void TDXInput::Update() {
  // Emptied before the focus check, so that keys held when the focus goes read as released.
  states_.reset();
  // Without an owner form there is no window whose focus could be lost.
  if (ActiveOnly) {
    const TForm* form = Owner() ? Owner()->AsForm() : nullptr;
    if (form && !TheWindows().IsForeground(*form)) return;
  }
  if (Keyboard.Enabled) states_ |= Keyboard.Read();
  if (Joystick.Enabled) states_ |= Joystick.Read();
}
