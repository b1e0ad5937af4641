// A backend for unit tests: a clock that moves only when told to (or by one millisecond per
// wait), scripted keys, mouse and joystick, and a record of what was shown, said and played.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/services/Backend.h"

class FakeBackend : public Backend {
 public:
  FakeBackend();
  ~FakeBackend() override;

  // ---- clock
  std::uint32_t now = 0;
  // Milliseconds one WaitForTickAfter moves the clock.
  std::uint32_t wait_step = 1;
  int waits = 0;
  // Called with the tick count on every TickCount() query, before it answers.
  std::function<void(std::uint32_t)> on_tick_query;

  // ---- input
  void SetKey(int vk, bool down);
  std::array<bool, 256> keys{};
  std::array<bool, 256> pressed_since{};
  TPoint cursor{0, 0};
  // Where the form's client area lies on the screen.
  TPoint client_origin{0, 0};
  JoystickState joystick{};
  bool foreground = true;

  // ---- windows
  std::vector<TForm*> windows;
  std::map<const TForm*, WindowPlacement> placements;
  std::map<const TForm*, bool> iconic;
  TRect work_area{0, 0, 1920, 1080};
  int invalidations = 0;

  struct Text {
    TForm* form;
    int x, y;
    std::string text;
    TFont font;
    TColor brush;
  };
  std::vector<Text> texts;

  struct Present {
    TControl* control;
    TRect dst;
    std::vector<std::uint8_t> pixels;  // width × height, packed
    int width, height;
    std::array<PaletteEntry, 256> colours;
    bool moved;
    bool unchanged;
  };
  std::vector<Present> presents;
  // Keep only the count and the last frame, for long runs.
  bool keep_all_presents = false;
  int present_count = 0;

  // ---- palette device
  void UsePaletteDevice(bool palette_device);
  bool fail_palette_creation = false;
  PaletteDevice& Display() override { return *display_; }

  // ---- dialogs
  struct Box {
    std::string text, caption;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
  };
  std::vector<Box> boxes;
  // The answer of the next boxes: mrOk when zero (mrYes for a box without OK).
  int box_answer = 0;
  // Runs while a box is open, as its nested loop would (timer events arriving, say).
  std::function<void()> while_box_open;
  // Runs inside a modal form's loop; the form closes with mrOk unless it set a result itself.
  std::function<void(TForm&)> while_modal;
  int quits = 0;

  // ---- sound
  bool audio_available = true;
  std::vector<std::vector<std::uint8_t>> waves;
  std::vector<int> played;  // wave handles in the order played

  // Backend
  std::uint32_t TickCount() override;
  void WaitForTickAfter(std::uint32_t tick) override;
  std::int16_t AsyncKeyState(int vk) override;
  bool KeyDown(int vk) override;
  TPoint CursorPos() override { return cursor; }
  TPoint ScreenToClient(const TForm& form, TPoint screen) override;
  JoystickState ReadJoystick(int index) override;
  void CreateWindowFor(TForm& form) override;
  void DestroyWindowFor(TForm& form) override;
  void ShowWindowFor(TForm& form, bool visible) override;
  void Invalidate(TForm&) override { ++invalidations; }
  WindowPlacement GetPlacement(const TForm& form) override;
  void SetPlacement(TForm& form, const WindowPlacement& placement) override;
  bool IsIconic(const TForm& form) override;
  bool IsForeground(const TForm&) override { return foreground; }
  TRect WorkArea() override { return work_area; }
  int scale_setting = 0;
  std::function<void(int)> scale_changed;
  void SetWindowScale(int setting, std::function<void(int)> changed) override {
    scale_setting = setting;
    scale_changed = std::move(changed);
  }
  int WindowScale() override { return scale_setting > 0 ? scale_setting : 1; }
  bool fullscreen = false;
  std::function<void(bool)> fullscreen_changed;
  void SetFullscreen(bool on, std::function<void(bool)> changed) override {
    fullscreen = on;
    fullscreen_changed = std::move(changed);
  }
  void TextOut(TForm& form, int x, int y, const std::string& utf8, const TFont& font,
               TColor brush) override;
  void PresentFrame(TControl& control, const FrameView& frame) override;
  std::unique_ptr<TLogPalette> CreatePalette(const PaletteEntry* entries, int count) override;
  void RunMessageLoop() override {}
  void RunModalLoop(TForm& form) override;
  void Quit() override { ++quits; }
  int MessageBox(const std::string& text, const std::string& caption, TMsgDlgType type,
                 TMsgDlgButtons buttons) override;
  bool OpenAudio() override { return audio_available; }
  int LoadWave(const std::uint8_t* riff, std::size_t size) override;
  void PlayWave(int handle) override { played.push_back(handle); }

 private:
  std::unique_ptr<PaletteDevice> display_;
};

// Installs a fresh FakeBackend for the scope of a test and puts the previous one back after.
class ScopedFakeBackend {
 public:
  ScopedFakeBackend();
  ~ScopedFakeBackend();
  FakeBackend* operator->() { return &fake_; }
  const FakeBackend* operator->() const { return &fake_; }
  FakeBackend& operator*() { return fake_; }

 private:
  FakeBackend fake_;
  Backend* previous_ = nullptr;
};
