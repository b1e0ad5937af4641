#include "platform/sdl/SdlInput.h"

namespace {
// Keys that keep their virtual-key code under every layout.
int FixedVk(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return vk::F1 + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) {
    return vk::Numpad0 + 1 + (sc - SDL_SCANCODE_KP_1);
  }
  switch (sc) {
    case SDL_SCANCODE_KP_0:
      return vk::Numpad0;
    case SDL_SCANCODE_LEFT:
      return vk::Left;
    case SDL_SCANCODE_UP:
      return vk::Up;
    case SDL_SCANCODE_RIGHT:
      return vk::Right;
    case SDL_SCANCODE_DOWN:
      return vk::Down;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return vk::Return;
    case SDL_SCANCODE_SPACE:
      return vk::Space;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return vk::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return vk::Control;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return vk::Menu;
    case SDL_SCANCODE_TAB:
      return vk::Tab;
    case SDL_SCANCODE_ESCAPE:
      return vk::Escape;
    case SDL_SCANCODE_PAGEUP:
      return vk::Prior;
    case SDL_SCANCODE_PAGEDOWN:
      return vk::Next;
    case SDL_SCANCODE_END:
      return vk::End;
    case SDL_SCANCODE_HOME:
      return vk::Home;
    default:
      return 0;
  }
}

// Letters and digits follow the layout: the key that types 'z' is VK 'Z'.
int LayoutVk(SDL_Scancode sc) {
  const SDL_Keycode key = SDL_GetKeyFromScancode(sc);
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  return 0;
}
}  // namespace

SdlInput::SdlInput() {
  BuildKeyMap();
  SDL_AddEventWatch(&SdlInput::Watch, this);
}

SdlInput::~SdlInput() {
  SDL_DelEventWatch(&SdlInput::Watch, this);
}

void SdlInput::BuildKeyMap() {
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    const auto code = static_cast<SDL_Scancode>(sc);
    int vk = FixedVk(code);
    if (!vk) vk = LayoutVk(code);
    vk_of_scancode_[static_cast<std::size_t>(sc)] = static_cast<std::uint8_t>(vk);
  }
}

int SDLCALL SdlInput::Watch(void* self, SDL_Event* event) {
  auto& input = *static_cast<SdlInput*>(self);
  if (event->type == SDL_KEYDOWN && !event->key.repeat) {
    const int vk = input.vk_of_scancode_[static_cast<std::size_t>(event->key.keysym.scancode)];
    if (vk) input.pressed_since_[static_cast<std::size_t>(vk)] = true;
  } else if (event->type == SDL_MOUSEBUTTONDOWN) {
    if (event->button.button == SDL_BUTTON_LEFT) input.pressed_since_[vk::LButton] = true;
    if (event->button.button == SDL_BUTTON_RIGHT) input.pressed_since_[vk::RButton] = true;
  }
  return 0;
}

void SdlInput::Refresh() {
  const std::uint32_t now = SDL_GetTicks();
  if (refreshed_ && now == refreshed_at_) return;
  refreshed_ = true;
  refreshed_at_ = now;
  SDL_PumpEvents();
  // The global state, so that a button held on the window frame, the menu bar or another
  // program's window counts too.
  mouse_buttons_ = SDL_GetGlobalMouseState(&mouse_position_.x, &mouse_position_.y);
}

void SdlInput::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_KEYMAPCHANGED) {
    BuildKeyMap();
  } else if (event.type == SDL_JOYDEVICEREMOVED) {
    for (auto it = joysticks_.begin(); it != joysticks_.end(); ++it) {
      if (SDL_JoystickInstanceID(it->second.get()) == event.jdevice.which) {
        joysticks_.erase(it);
        break;
      }
    }
  }
}

bool SdlInput::DownNow(int vk) {
  if (vk == vk::LButton) return (mouse_buttons_ & SDL_BUTTON_LMASK) != 0;
  if (vk == vk::RButton) return (mouse_buttons_ & SDL_BUTTON_RMASK) != 0;
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  for (int sc = 0; sc < count && sc < SDL_NUM_SCANCODES; ++sc) {
    if (keys[sc] && vk_of_scancode_[static_cast<std::size_t>(sc)] == vk) return true;
  }
  return false;
}

std::int16_t SdlInput::AsyncKeyState(int vk) {
  if (vk <= 0 || vk > 255) return 0;
  Refresh();
  std::uint16_t state = DownNow(vk) ? 0x8000 : 0;
  bool& pressed = pressed_since_[static_cast<std::size_t>(vk)];
  if (pressed) state |= 1;
  pressed = false;
  return static_cast<std::int16_t>(state);
}

bool SdlInput::KeyDown(int vk) {
  if (vk <= 0 || vk > 255) return false;
  Refresh();
  return DownNow(vk);
}

TPoint SdlInput::CursorPos() {
  Refresh();
  return mouse_position_;
}

JoystickState SdlInput::ReadJoystick(int index) {
  Refresh();
  JoystickHandle& joystick = joysticks_[index];
  // Unplugged while a burst kept the queue from being read: let go, and take it up again when
  // it comes back.
  if (joystick && !SDL_JoystickGetAttached(joystick.get())) joystick.reset();
  if (!joystick && index >= 0 && index < SDL_NumJoysticks()) {
    joystick.reset(SDL_JoystickOpen(index));
  }
  JoystickState state;
  if (!joystick) return state;
  state.present = true;
  const int axes = SDL_JoystickNumAxes(joystick.get());
  for (int i = 0; i < 3 && i < axes; ++i) state.axes[i] = SDL_JoystickGetAxis(joystick.get(), i);
  const int buttons = SDL_JoystickNumButtons(joystick.get());
  for (int i = 0; i < 32 && i < buttons; ++i) {
    if (SDL_JoystickGetButton(joystick.get(), i)) state.buttons |= 1u << i;
  }
  return state;
}
