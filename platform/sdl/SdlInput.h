// Keyboard, mouse and joystick state as the engine reads it: by Windows virtual-key code, down
// now or pressed since the last query, read live even while no window message is dispatched.
//
// Every query first pumps the window system (at most once in 4 ms), which updates SDL's
// keyboard state without taking events out of the queue. An event watch sees each event as it
// is queued and records the presses, so that a key pressed and released between two queries is
// still reported once. SDL queues a key event with each change of its keyboard state: the keys
// down are worked out from that state once after such an event, not at every query.
//
// A joystick that SDL's game controller database knows (built in, or added through the
// SDL_GAMECONTROLLERCONFIG variable) is read as a standard pad; any other through the raw
// joystick API. Devices are opened when first read and let go when unplugged, so plugging in
// and out while the game runs works.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <map>

#include "platform/sdl/SdlHandles.h"
#include "platform/services/Input.h"

class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  std::int16_t AsyncKeyState(int vk);
  bool KeyDown(int vk);
  // Cursor position in screen coordinates.
  TPoint CursorPos();
  JoystickState ReadJoystick(int index);

  // Events of the queue that concern input devices (keymap changes, joysticks unplugged).
  void HandleEvent(const SDL_Event& event);
  // Brings SDL's view of the devices up to date; at most once in 4 ms.
  void Refresh();

 private:
  static int SDLCALL Watch(void* self, SDL_Event* event);
  void BuildKeyMap();
  bool DownNow(int vk);

  // The virtual-key code of each scancode under the current keyboard layout (0: none).
  std::array<std::uint8_t, SDL_NUM_SCANCODES> vk_of_scancode_{};
  std::array<bool, 256> pressed_since_{};
  // The virtual-key codes down as of the last key event seen, unless `keys_changed_`.
  std::bitset<256> keys_down_;
  bool keys_changed_ = true;
  std::uint32_t refreshed_at_ = 0;
  bool refreshed_ = false;
  std::uint32_t mouse_buttons_ = 0;
  TPoint mouse_position_;
  // One opened device: a standard pad, or else a raw joystick.
  struct Device {
    GameControllerHandle pad;
    JoystickHandle joystick;
    SDL_Joystick* Joystick() const;
  };
  static void Open(Device& device, int index);
  std::map<int, Device> joysticks_;
  // Looking for joysticks takes a while (the devices' folders are read): done at the first read
  // of one, not before the window is shown. Without them the game is played from the keyboard.
  bool joysticks_started_ = false;
  bool joysticks_updated_ = false;
  std::uint32_t joysticks_updated_at_ = 0;
  // How many devices SDL knows, as of the last update: only an update finds devices plugged in
  // or out, and asking SDL takes its joystick lock each time.
  int joystick_count_ = 0;
  // Starts the joysticks at the first read; updates them and looks for new ones.
  void RefreshJoysticks();
};
