// The keyboard, the mouse and the joysticks: the input service of the installed backend.
#pragma once

#include <cstdint>

#include "platform/services/Types.h"

class TForm;

// The buttons of a pad whose layout the window system knows, by where they sit.
enum PadButton : int {
  padSouth,
  padEast,
  padWest,
  padNorth,
  padBack,
  padGuide,
  padStart,
  padLeftStick,
  padRightStick,
  padLeftShoulder,
  padRightShoulder,
  padDpadUp,
  padDpadDown,
  padDpadLeft,
  padDpadRight,
  PadButtonCount
};

// The state of one joystick. A raw joystick reports its first three axes and its buttons as
// the device numbers them. A standard pad (one whose layout is known) reports its left stick
// as X and Y, no Z, and its buttons as PadButton bits.
struct JoystickState {
  bool present = false;
  int axes[3] = {0, 0, 0};    // X, Y, Z, each -32768..32767
  std::uint32_t buttons = 0;  // raw: bit i is button i + 1; standard: bit PadButton
  bool standard = false;
};

// The keyboard, the mouse and the joysticks, read asynchronously (reads pump the window
// system's events).
class InputService {
 public:
  virtual ~InputService() = default;
  // Windows-style: bit 15 set while the key is down, bit 0 set when it was pressed since the
  // previous query of the same key. VK LButton and RButton read the global mouse buttons.
  virtual std::int16_t AsyncKeyState(int vk) = 0;
  // True while the key is down now (the input component's keyboard read).
  virtual bool KeyDown(int vk) = 0;
  // Cursor position in screen coordinates.
  virtual TPoint CursorPos() = 0;
  // Converts a screen point to the form's client coordinates.
  virtual TPoint ScreenToClient(const TForm& form, TPoint screen) = 0;
  virtual JoystickState ReadJoystick(int index) = 0;
};

// The input of the installed backend, or the one put in front of it.
InputService& TheInput();
// Puts `input` in front of the backend's input service, whatever backend is installed
// (nullptr: none), as a test driver does that steers some keys; returns the one put before.
InputService* InstallInput(InputService* input);
