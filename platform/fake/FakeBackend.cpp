/*
 * Stands in for the platform during a test: input and answers come from fields the test sets, and
 * calls that would show or play something are recorded in fields it reads back. The clock is a
 * plain number, so no real time passes. Hooks such as while_modal and while_box_open run inside
 * the call they belong to, which lets a test act while the program is held there.
 */
#include "platform/fake/FakeBackend.h"

#include <algorithm>

#include "platform/fake/SimulatedPaletteDevice.h"
#include "platform/forms/Forms.h"

FakeBackend::FakeBackend() : display_(std::make_unique<TrueColorDevice>()) {}
FakeBackend::~FakeBackend() = default;

std::uint32_t FakeBackend::TickCount() {
  if (on_tick_query) on_tick_query(now);
  return now;
}

void FakeBackend::WaitForTickAfter(std::uint32_t tick) {
  ++waits;
  // The clock moves only if it still stands at tick. With now and tick both 5 and wait_step 0 it
  // goes to 6, so a loop waiting for the next tick cannot hang.
  if (now == tick) now += std::max<std::uint32_t>(1, wait_step);
}

void FakeBackend::SetKey(int vk, bool down) {
  const auto i = static_cast<std::size_t>(vk & 255);
  // Only a change from up to down counts as a press; setting a held key down again does not.
  if (down && !keys[i]) pressed_since[i] = true;
  keys[i] = down;
}

// Reading clears the press mark: a key pressed and released between two queries answers 1, then 0.
// A key still held also has the top bit set.
std::int16_t FakeBackend::AsyncKeyState(int vk) {
  const auto i = static_cast<std::size_t>(vk & 255);
  std::uint16_t state = 0;
  if (keys[i]) state |= 0x8000;
  if (pressed_since[i]) state |= 1;
  pressed_since[i] = false;
  return static_cast<std::int16_t>(state);
}

bool FakeBackend::KeyDown(int vk) {
  return keys[static_cast<std::size_t>(vk & 255)];
}

TPoint FakeBackend::ScreenToClient(const TForm&, TPoint screen) {
  return TPoint{screen.x - client_origin.x, screen.y - client_origin.y};
}

JoystickState FakeBackend::ReadJoystick(int index) {
  return index == 0 ? joystick : JoystickState{};
}

void FakeBackend::CreateWindowFor(TForm& form) {
  windows.push_back(&form);
}

void FakeBackend::DestroyWindowFor(TForm& form) {
  windows.erase(std::remove(windows.begin(), windows.end(), &form), windows.end());
  // Both maps are keyed by address, so a later form created at the same address must not find the
  // old entries.
  placements.erase(&form);
  iconic.erase(&form);
}

void FakeBackend::ShowWindowFor(TForm&, bool) {}

WindowPlacement FakeBackend::GetPlacement(const TForm& form) {
  auto it = placements.find(&form);
  if (it != placements.end()) return it->second;
  WindowPlacement p;
  p.rcNormalPosition = TRect{form.Left, form.Top, form.Left + form.Width, form.Top + form.Height};
  return p;
}

void FakeBackend::SetPlacement(TForm& form, const WindowPlacement& placement) {
  placements[&form] = placement;
}

bool FakeBackend::IsIconic(const TForm& form) {
  auto it = iconic.find(&form);
  return it != iconic.end() && it->second;
}

void FakeBackend::TextOut(TForm& form, int x, int y, const std::string& utf8, const TFont& font,
                          TColor brush) {
  texts.push_back(Text{&form, x, y, utf8, font, brush});
}

void FakeBackend::PresentFrame(TControl& control, const FrameView& frame) {
  ++present_count;
  Present p;
  p.control = &control;
  p.dst = control.RectInForm();
  p.width = frame.width;
  p.height = frame.height;
  p.pixels.resize(static_cast<std::size_t>(std::max(0, frame.width * frame.height)));
  for (int y = 0; y < frame.height; ++y) {
    std::copy_n(frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride, frame.width,
                p.pixels.begin() + static_cast<std::ptrdiff_t>(y) * frame.width);
  }
  std::copy_n(frame.colours, 256, p.colours.begin());
  p.moved = frame.moved;
  p.unchanged = frame.unchanged;
  // Clearing before the push leaves just the newest frame, while present_count goes on counting
  // them all.
  if (!keep_all_presents) presents.clear();
  presents.push_back(std::move(p));
}

void FakeBackend::UsePaletteDevice(bool palette_device) {
  if (palette_device) {
    display_ = std::make_unique<SimulatedPaletteDevice>();
  } else {
    display_ = std::make_unique<TrueColorDevice>();
  }
}

std::unique_ptr<TLogPalette> FakeBackend::CreatePalette(const PaletteEntry* entries, int count) {
  if (fail_palette_creation) return nullptr;
  return std::make_unique<TLogPalette>(entries, count);
}

void FakeBackend::RunModalLoop(TForm& form) {
  if (while_modal) while_modal(form);
  if (form.ModalResult == mrNone) form.ModalResult = mrOk;
}

int FakeBackend::MessageBox(const std::string& text, const std::string& caption, TMsgDlgType type,
                            TMsgDlgButtons buttons) {
  boxes.push_back(Box{text, caption, type, buttons});
  if (while_box_open) while_box_open();
  // Read after the hook has run, so the hook can still choose the answer for the box that is open.
  if (box_answer != 0) return box_answer;
  return (buttons & mbOK) ? mrOk : mrYes;
}

int FakeBackend::LoadWave(const std::uint8_t* riff, std::size_t size) {
  waves.emplace_back(riff, riff + size);
  return static_cast<int>(waves.size()) - 1;
}

ScopedFakeBackend::ScopedFakeBackend() : previous_(InstallBackend(&fake_)) {}
// The body runs before fake_ is destroyed, so the previous backend is back in place first. Nested
// scopes must end in reverse order.
ScopedFakeBackend::~ScopedFakeBackend() {
  InstallBackend(previous_);
}
