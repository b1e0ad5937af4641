// The windows of forms, their placement and scale, the message loops and the message box.
#pragma once

#include <functional>
#include <string>

#include "platform/services/Types.h"

class TForm;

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

WindowService& TheWindows();
