// The input component of the DX pack: one set of 36 states (up, down, left, right, buttons 1 to
// 32) refreshed by Update from the keyboard, through a table of virtual-key codes, and from a
// joystick.
//
// Joystick axes. The backend reports each axis raw, -32768 .. 32767, 0 at rest (a stick that
// centres itself, as the game's setting "auto-centre" asks, rests there). An axis reads as
// the raw value scaled to -Range .. Range, with a dead zone about the centre: DeadZone is in
// thousandths of the half-axis (50: the innermost 5 % reads 0), and outside it the rest of the
// travel is stretched over the whole range, so the reading still reaches Range at the stop.
// A direction state is set while its axis reads beyond half the range: X to the left and right,
// Y up (negative) and down. Z has no state. Joystick button i + 1 is state isButton1 + i.
//
// A standard pad steers with its left stick (read as X and Y above) and its d-pad; its buttons
// press states by where they sit: south button 1, east 2, west 3, north 4, left and right
// shoulder 5 and 6, back 7, start 8, the stick presses 9 and 10, the guide button 11.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

#include "platform/forms/Classes.h"

enum TDXInputState : int {
  isUp,
  isDown,
  isLeft,
  isRight,
  // clang-format off
  isButton1, isButton2, isButton3, isButton4, isButton5, isButton6, isButton7, isButton8,
  isButton9, isButton10, isButton11, isButton12, isButton13, isButton14, isButton15, isButton16,
  isButton17, isButton18, isButton19, isButton20, isButton21, isButton22, isButton23, isButton24,
  isButton25, isButton26, isButton27, isButton28, isButton29, isButton30, isButton31, isButton32,
  // clang-format on
};
constexpr int DXInputStateCount = 36;

// The state set: bit s is state s, set while pressed.
using TDXInputStates = std::bitset<DXInputStateCount>;

// Up to three virtual-key codes per state; 0 means none.
using TKeyAssigns = std::array<std::array<std::int32_t, 3>, DXInputStateCount>;
// The table as stored: 36 × 3 little-endian 32-bit integers, state by state.
constexpr std::size_t KeyAssignsBytes = DXInputStateCount * 3 * 4;

class TKeyboard {
 public:
  bool Enabled = true;
  TKeyAssigns Assigns{};

  // Reads the stored form of the table into Assigns.
  void LoadAssigns(std::span<const std::uint8_t, KeyAssignsBytes> bytes);
  // The states whose keys are down now.
  TDXInputStates Read() const;
};

enum TJoystickAxis : int { jaX, jaY, jaZ };

class TJoystick {
 public:
  bool Enabled = true;
  int ID = 0;                            // which joystick of the backend
  std::array<int, 3> DeadZone{0, 0, 0};  // per axis, thousandths of the half-axis
  std::array<int, 3> Range{1000, 1000, 1000};

  // The axes as of the last Read, each -Range .. Range.
  int X() const { return axes_[jaX]; }
  int Y() const { return axes_[jaY]; }
  int Z() const { return axes_[jaZ]; }

  // Reads the joystick: its direction and button states; all released when it is absent.
  TDXInputStates Read();

  // One raw axis value on the scale of Range with the dead zone.
  static int ScaleAxis(int raw, int deadZone, int range);

 private:
  std::array<int, 3> axes_{0, 0, 0};
};

class TDXInput : public TComponent {
 public:
  explicit TDXInput(TComponent* AOwner) : TComponent(AOwner) {}

  // Every state reads released while the owner form's window lacks the focus.
  bool ActiveOnly = true;
  TKeyboard Keyboard;
  TJoystick Joystick;

  // Refreshes the states from the enabled devices.
  void Update();
  const TDXInputStates& States() const { return states_; }

 private:
  TDXInputStates states_;
};
