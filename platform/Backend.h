// The operating-system side of the platform layer.
//
// The form and control classes of platform/ hold their properties themselves and turn to the
// installed Backend's services for everything that needs the clock, the input devices, the
// window system, the display or the sound device: one interface each, so that a caller names
// only the service it needs and a test driver can stand in for one service alone. The real backend
// (platform/sdl) runs on SDL2, SDL2_ttf, SDL2_mixer and fontconfig; the fake backend
// (platform/fake) serves the unit tests with a controllable clock, scripted input and recorded
// output. Nothing above platform/ names a backend type: the program installs one at start, the
// tests install the fake.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FrameView.h"
#include "platform/Palette.h"
#include "platform/Types.h"

class TForm;
class TControl;
struct TFont;

// The window placement of a top-level window, in screen coordinates of its outer frame.
struct WindowPlacement {
  int flags = 0;
  int showCmd = 1;  // SW_SHOWNORMAL
  TPoint ptMinPosition{-1, -1};
  TPoint ptMaxPosition{-1, -1};
  TRect rcNormalPosition{};
};
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int WPF_SETMINPOSITION = 1;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };

// Buttons of a message dialog, as a bit set.
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYes = 1u << 0;
constexpr TMsgDlgButtons mbNo = 1u << 1;
constexpr TMsgDlgButtons mbOK = 1u << 2;
constexpr TMsgDlgButtons mbCancel = 1u << 3;

// Modal results.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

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

// The system's services, one interface each, as the platform classes turn to them.

class ClockService {
 public:
  virtual ~ClockService() = default;
  // Milliseconds since some start, 32-bit and wrapping.
  virtual std::uint32_t TickCount() = 0;
  // Returns once TickCount() differs from tick, sleeping instead of spinning.
  virtual void WaitForTickAfter(std::uint32_t tick) = 0;
  // Returns once TickCount() has reached due (on the wrapping counter), sleeping instead of
  // spinning; by default a WaitForTickAfter for each value the counter shows until then.
  virtual void WaitUntilTick(std::uint32_t due);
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

// The windows of forms, the message loops and the message box.
class WindowService {
 public:
  virtual ~WindowService() = default;
  // The form's window comes into existence (hidden) and goes away. Destroying does not send
  // messages: the form has already done so.
  virtual void CreateWindowFor(TForm& form) = 0;
  virtual void DestroyWindowFor(TForm& form) = 0;
  // Showing puts the window on screen in the form's WindowState (normal, minimized, maximized).
  virtual void ShowWindowFor(TForm& form, bool visible) = 0;
  // Caption, menu items, colours, controls or window state changed: draw anew when idle.
  virtual void Invalidate(TForm& form) = 0;
  // showCmd is SW_SHOWMAXIMIZED while the window is maximized (SW_SHOWMINIMIZED while
  // minimized, else SW_SHOWNORMAL); rcNormalPosition is the restored rectangle of the outer
  // frame, also while the window is maximized or minimized.
  virtual WindowPlacement GetPlacement(const TForm& form) = 0;
  // Makes rcNormalPosition the restored rectangle of the outer frame and applies showCmd;
  // SW_HIDE leaves a hidden window hidden. Coordinates lie within -32768..32767.
  virtual void SetPlacement(TForm& form, const WindowPlacement& placement) = 0;
  virtual bool IsIconic(const TForm& form) = 0;
  // The form's window has the keyboard focus.
  virtual bool IsForeground(const TForm& form) = 0;
  // Desktop area of the screen the form's window is on, by its restored rectangle even while
  // hidden; the nearest or the primary screen when it is on none.
  virtual TRect WorkArea() = 0;

  // Every window is shown at a whole factor of its designed size (WindowScale.h: 0 automatic,
  // else 1 to 8), while sizes, placements and positions the program sees stay designed pixels.
  // `changed` is called with the new setting when the player changes it in the running game.
  virtual void SetWindowScale(int setting, std::function<void(int setting)> changed) = 0;
  // The factor windows are shown at.
  virtual int WindowScale() = 0;
  // The main window fills its screen, its picture at the largest whole factor that fits and
  // centred on black; off, it is a window again at its place and scale. `changed` is called
  // with the new state when the player switches it in the running game.
  virtual void SetFullscreen(bool on, std::function<void(bool on)> changed) = 0;

  // Runs the message loop until quit is requested (the main form has closed).
  virtual void RunMessageLoop() = 0;
  // Runs a nested message loop until the form's ModalResult becomes non-zero; timers go on.
  virtual void RunModalLoop(TForm& form) = 0;
  virtual void Quit() = 0;
  // True once the program was asked from outside to end (a signal at logout): frame loops stop
  // at the next frame so that the message loop can end the program.
  virtual bool EndAsked() { return false; }
  // A modal message box; returns the modal result of the button chosen.
  virtual int MessageBox(const std::string& text, const std::string& caption, TMsgDlgType type,
                         TMsgDlgButtons buttons) = 0;
};

// Text and frames on the screen, and the display's palette.
class PresentationService {
 public:
  virtual ~PresentationService() = default;
  // Writes text on the form's client area at (x, y) in the font, on a box of the brush colour.
  // What is written stays until written over, and reaches the screen no later than the next
  // PresentFrame of a control of the same form.
  virtual void TextOut(TForm& form, int x, int y, const std::string& utf8, const TFont& font,
                       TColor brush) = 0;
  // Shows the frame stretched into the control's area at once, with the form's other content.
  virtual void PresentFrame(TControl& control, const FrameView& frame) = 0;
  // The display's palette services.
  virtual PaletteDevice& Display() = 0;
  // Returns nullptr when no palette can be made.
  virtual std::unique_ptr<TLogPalette> CreatePalette(const PaletteEntry* entries, int count) = 0;
};

class SoundService {
 public:
  virtual ~SoundService() = default;
  // Opens the sound device; false when there is none (the game then runs silently).
  virtual bool OpenAudio() = 0;
  // Loads a complete RIFF WAVE file; returns a handle for PlayWave, or -1.
  virtual int LoadWave(const std::uint8_t* riff, std::size_t size) = 0;
  // Starts a fresh copy of the wave at once, never cutting off copies still sounding.
  virtual void PlayWave(int handle) = 0;
};

// A whole system: what the real and the fake backends implement.
class Backend : public ClockService,
                public InputService,
                public WindowService,
                public PresentationService,
                public SoundService {};

// The services the platform classes use, those of the installed backend. Installed by the
// program or a test before any form.
ClockService& TheClock();
InputService& TheInput();
WindowService& TheWindows();
PresentationService& ThePresentation();
SoundService& TheSound();
// Returns the backend installed before.
Backend* InstallBackend(Backend* backend);
// Puts `input` in front of the backend's input service, whatever backend is installed
// (nullptr: none), as a test driver does that steers some keys; returns the one put before.
InputService* InstallInput(InputService* input);
// Puts `clock` in front of the backend's clock in the same way (a test driver that runs the
// program faster); returns the one put before.
ClockService* InstallClock(ClockService* clock);
