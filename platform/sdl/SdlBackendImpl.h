// The SDL backend's parts, shared by SdlBackend.cpp (start, clock, devices, windows) and
// SdlLoop.cpp (the message loop, modal loops and message boxes).
//
// The message loop sleeps in SDL_WaitEventTimeout until an event arrives or the next window
// timer falls due, dispatches every queued event, lets each window draw anew what needs it,
// and then fires the timers that are due. A timer handler such as the game window's burst of
// frames may hold the thread for long; it reads the devices live (SdlInput pumps the window
// system) and presents its frames straight to the window, while the events queued meanwhile
// wait for the loop. Modal loops are the same loop nested, with input going only to the
// innermost modal window.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "platform/media/TickWait.h"
#include "platform/present/WindowScale.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBoxWindows.h"
#include "platform/sdl/SdlDisplayScale.h"
#include "platform/sdl/SdlFormWindow.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlText.h"
#include "platform/services/Backend.h"

// SDL's video and joystick subsystems and SDL_ttf, started with the hints the layer wants and
// shut down after everything made with them.
class SdlSession {
 public:
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(FramePath frame_path);
  ~SdlBackend() override;

  std::uint32_t TickCount() override;
  void WaitForTickAfter(std::uint32_t tick) override;
  void WaitUntilTick(std::uint32_t due) override;
  std::int16_t AsyncKeyState(int vk) override { return input_.AsyncKeyState(vk); }
  bool KeyDown(int vk) override { return input_.KeyDown(vk); }
  TPoint CursorPos() override { return input_.CursorPos(); }
  TPoint ScreenToClient(const TForm& form, TPoint screen) override;
  JoystickState ReadJoystick(int index) override { return input_.ReadJoystick(index); }

  void CreateWindowFor(TForm& form) override;
  void DestroyWindowFor(TForm& form) override;
  void ShowWindowFor(TForm& form, bool visible) override;
  void Invalidate(TForm& form) override;
  WindowPlacement GetPlacement(const TForm& form) override;
  void SetPlacement(TForm& form, const WindowPlacement& placement) override;
  bool IsIconic(const TForm& form) override;
  bool IsForeground(const TForm& form) override;
  TRect WorkArea() override;
  void SetWindowScale(int setting, std::function<void(int)> changed) override;
  int WindowScale() override;
  void SetFullscreen(bool on, std::function<void(bool)> changed) override;

  void TextOut(TForm& form, int x, int y, const std::string& utf8, const TFont& font,
               TColor brush) override;
  void PresentFrame(TControl& control, const FrameView& frame) override;
  PaletteDevice& Display() override { return display_; }
  std::unique_ptr<TLogPalette> CreatePalette(const PaletteEntry* entries, int count) override;

  void RunMessageLoop() override;
  void RunModalLoop(TForm& form) override;
  void Quit() override { quit_ = true; }
  bool EndAsked() override;
  int MessageBox(const std::string& text, const std::string& caption, TMsgDlgType type,
                 TMsgDlgButtons buttons) override;

  bool OpenAudio() override { return audio_.Open(); }
  int LoadWave(const std::uint8_t* riff, std::size_t size) override {
    return audio_.Load(riff, size);
  }
  void PlayWave(int handle) override { audio_.Play(handle); }

 private:
  FormWindow* WindowOf(const TForm* form) const;
  FormWindow* WindowFor(TForm& form);  // creating it when the form has none yet
  SDL_Window* MainWindow() const;
  // The window a new modal window belongs to: the innermost modal one, else the main form's.
  SDL_Window* ModalOwner() const;
  // The main form's window as the screen has to hold it (or the first form's there is).
  WindowSize SizeOnScreen(const TForm* form);
  // The factor for the setting, for the main form (or the first form there is); a set factor
  // the screen cannot hold is lowered, and said so once.
  int ChooseScale(const TForm* form);
  // Ctrl with +, - or 0: a step of the scale up to the largest the screen holds, or back to
  // automatic; false for any other key.
  bool HandleScaleKey(const SDL_KeyboardEvent& key);
  // F11 or Alt+Enter switch fullscreen. They are seen as SDL queues them, so that a burst of
  // frames holding the loop switches at its next frame; the choice is kept from the loop.
  static int SDLCALL WatchFullscreenKeys(void* self, SDL_Event* event);
  static bool IsFullscreenKeyEvent(const SDL_Event& event);
  void SwitchFullscreenWhenAsked();
  void KeepFullscreenChoice();
  // Once the window manager has told the main window's frame, the scale is chosen again with
  // it instead of the guess it was chosen with.
  void FitScaleToFrame();

  // What the windows drew and have not sent to the screen: sent before any wait.
  void SendPresented();
  // SdlLoop.cpp
  void RunLoop(const std::function<bool()>& done);
  void Dispatch(const SDL_Event& event);
  EventTarget* TargetOf(Uint32 window_id) const;
  bool TakesInput(const EventTarget* target) const;
  void RunModal(EventTarget& target, const std::function<bool()>& done);
  // As if the main form were closed: the end asked from outside, once no modal loop is open.
  void CloseMainForm();
  void EndIfAsked();
  // Raises the window that was active before a modal one and gives it the keyboard focus.
  void ReturnFocusTo(SDL_Window* window);

  SdlSession session_;  // first made, last gone
  DisplayScaleAsked display_factor_;
  TrueColorDevice display_;
  SdlInput input_;
  SdlAudio audio_;
  TextRenderer text_;
  const FramePath frame_path_;
  BoxWindows box_windows_;  // the message boxes' windows, kept while the program runs
  TickWait tick_wait_{TickWait::Hooks{
      [] { return static_cast<std::uint32_t>(SDL_GetTicks()); },
      [] { return TickWait::Clock::now(); },
      [](TickWait::Clock::time_point until) { std::this_thread::sleep_until(until); }}};
  std::map<const TForm*, std::unique_ptr<FormWindow>> windows_;
  std::vector<EventTarget*> targets_;  // every window: forms and message boxes
  std::vector<EventTarget*> modal_;    // the open modal windows, innermost last
  bool quit_ = false;
  bool end_started_ = false;  // the end asked by a signal is under way
  int scale_setting_ = 0;
  int scale_ = 0;  // 0 until the first window is made
  std::function<void(int)> scale_changed_;
  bool scale_fitted_to_frame_ = false;
  bool lowering_told_ = false;
  bool fullscreen_ = false;
  std::function<void(bool)> fullscreen_changed_;
  bool fullscreen_asked_ = false;    // by an odd number of key presses since last switched
  bool fullscreen_to_keep_ = false;  // switched, and not yet told to fullscreen_changed_
};
