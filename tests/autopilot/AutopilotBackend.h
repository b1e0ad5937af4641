// The real backend with the test driver at the arrow keys: while a race runs, the arrow keys
// read as the autopilot steers; every other key, and the arrows outside a race, read as they
// are. For end-to-end tests that drive whole races in the real program.
//
// VELMORTA_AUTOPILOT_WAIT lists, race by race, how many hundredths of the race clock the driver
// holds no arrow after the start: "15 0" makes it wait 15 in the first race and none in the
// second; the last number holds for the races after. Unset, it never waits.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Backend.h"
#include "tests/autopilot/Autopilot.h"

class AutopilotBackend final : public Backend {
 public:
  explicit AutopilotBackend(std::unique_ptr<Backend> inner);

  bool KeyDown(int vk) override;

  std::uint32_t TickCount() override { return inner_->TickCount(); }
  void WaitForTickAfter(std::uint32_t tick) override { inner_->WaitForTickAfter(tick); }
  void WaitUntilTick(std::uint32_t due) override { inner_->WaitUntilTick(due); }
  std::int16_t AsyncKeyState(int vk) override { return inner_->AsyncKeyState(vk); }
  TPoint CursorPos() override { return inner_->CursorPos(); }
  TPoint ScreenToClient(const TForm& form, TPoint screen) override {
    return inner_->ScreenToClient(form, screen);
  }
  JoystickState ReadJoystick(int index) override { return inner_->ReadJoystick(index); }
  void CreateWindowFor(TForm& form) override { inner_->CreateWindowFor(form); }
  void DestroyWindowFor(TForm& form) override { inner_->DestroyWindowFor(form); }
  void ShowWindowFor(TForm& form, bool visible) override { inner_->ShowWindowFor(form, visible); }
  void Invalidate(TForm& form) override { inner_->Invalidate(form); }
  WindowPlacement GetPlacement(const TForm& form) override { return inner_->GetPlacement(form); }
  void SetPlacement(TForm& form, const WindowPlacement& placement) override {
    inner_->SetPlacement(form, placement);
  }
  bool IsIconic(const TForm& form) override { return inner_->IsIconic(form); }
  bool IsForeground(const TForm& form) override { return inner_->IsForeground(form); }
  TRect WorkArea() override { return inner_->WorkArea(); }
  void SetWindowScale(int setting, std::function<void(int)> changed) override {
    inner_->SetWindowScale(setting, std::move(changed));
  }
  int WindowScale() override { return inner_->WindowScale(); }
  void TextOut(TForm& form, int x, int y, const std::string& utf8, const TFont& font,
               TColor brush) override {
    inner_->TextOut(form, x, y, utf8, font, brush);
  }
  void PresentFrame(TControl& control, const FrameView& frame) override {
    inner_->PresentFrame(control, frame);
  }
  PaletteDevice& Display() override { return inner_->Display(); }
  std::unique_ptr<TLogPalette> CreatePalette(const PaletteEntry* entries, int count) override {
    return inner_->CreatePalette(entries, count);
  }
  void RunMessageLoop() override { inner_->RunMessageLoop(); }
  void RunModalLoop(TForm& form) override { inner_->RunModalLoop(form); }
  void Quit() override { inner_->Quit(); }
  int MessageBox(const std::string& text, const std::string& caption, TMsgDlgType type,
                 TMsgDlgButtons buttons) override {
    return inner_->MessageBox(text, caption, type, buttons);
  }
  bool OpenAudio() override { return inner_->OpenAudio(); }
  int LoadWave(const std::uint8_t* riff, std::size_t size) override {
    return inner_->LoadWave(riff, size);
  }
  void PlayWave(int handle) override { inner_->PlayWave(handle); }

 private:
  std::unique_ptr<Backend> inner_;
  std::optional<Autopilot> pilot_;
  std::vector<int> waits_;
  std::size_t races_ = 0;
};
