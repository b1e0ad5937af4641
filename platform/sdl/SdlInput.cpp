#include "platform/sdl/SdlInput.h"

#include <algorithm>

namespace {
// Keys that keep their virtual-key code under every layout.
int FixedVk(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return vk::F1 + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) {
    return vk::F1 + 12 + (sc - SDL_SCANCODE_F13);
  }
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
    case SDL_SCANCODE_BACKSPACE:
      return vk::Back;
    case SDL_SCANCODE_PAUSE:
      return vk::Pause;
    case SDL_SCANCODE_CAPSLOCK:
      return vk::Capital;
    case SDL_SCANCODE_INSERT:
      return vk::Insert;
    case SDL_SCANCODE_DELETE:
      return vk::Delete;
    case SDL_SCANCODE_KP_MULTIPLY:
      return vk::Multiply;
    case SDL_SCANCODE_KP_PLUS:
      return vk::Add;
    case SDL_SCANCODE_KP_MINUS:
      return vk::Subtract;
    case SDL_SCANCODE_KP_PERIOD:
      return vk::Decimal;
    case SDL_SCANCODE_KP_DIVIDE:
      return vk::Divide;
    default:
      return 0;
  }
}

// Letters, digits and punctuation follow the layout: the key that types 'z' is VK 'Z'.
int LayoutVk(SDL_Scancode sc) {
  const SDL_Keycode key = SDL_GetKeyFromScancode(sc);
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  switch (key) {
    case SDLK_SEMICOLON:
      return vk::OemSemicolon;
    case SDLK_EQUALS:
      return vk::OemPlus;
    case SDLK_COMMA:
      return vk::OemComma;
    case SDLK_MINUS:
      return vk::OemMinus;
    case SDLK_PERIOD:
      return vk::OemPeriod;
    case SDLK_SLASH:
      return vk::OemSlash;
    case SDLK_BACKQUOTE:
      return vk::OemBackquote;
    case SDLK_LEFTBRACKET:
      return vk::OemOpenBracket;
    case SDLK_BACKSLASH:
      return vk::OemBackslash;
    case SDLK_RIGHTBRACKET:
      return vk::OemCloseBracket;
    case SDLK_QUOTE:
      return vk::OemQuote;
    default:
      return 0;
  }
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
  keys_changed_ = true;
}

int SDLCALL SdlInput::Watch(void* self, SDL_Event* event) {
  auto& input = *static_cast<SdlInput*>(self);
  if (event->type == SDL_KEYDOWN || event->type == SDL_KEYUP) input.keys_changed_ = true;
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
  // A frame reads the devices at its start and a few keys again at its end, a fraction of a
  // millisecond later: pumping the window system costs more than drawing a frame's sprites, so
  // the second read takes what the first one brought.
  constexpr std::uint32_t kFreshFor = 4;  // milliseconds, a quarter of a frame
  const std::uint32_t now = SDL_GetTicks();
  if (refreshed_ && now - refreshed_at_ < kFreshFor) return;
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
      if (SDL_JoystickInstanceID(it->second.Joystick()) == event.jdevice.which) {
        joysticks_.erase(it);
        break;
      }
    }
  }
}

bool SdlInput::DownNow(int vk) {
  if (vk == vk::LButton) return (mouse_buttons_ & SDL_BUTTON_LMASK) != 0;
  if (vk == vk::RButton) return (mouse_buttons_ & SDL_BUTTON_RMASK) != 0;
  if (keys_changed_) {
    keys_changed_ = false;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    keys_down_.reset();
    for (int sc = 0; sc < count && sc < SDL_NUM_SCANCODES; ++sc) {
      if (keys[sc]) keys_down_.set(vk_of_scancode_[static_cast<std::size_t>(sc)]);
    }
    keys_down_.reset(0);  // scancodes without a code
  }
  return keys_down_.test(static_cast<std::size_t>(vk));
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

SDL_Joystick* SdlInput::Device::Joystick() const {
  return pad ? SDL_GameControllerGetJoystick(pad.get()) : joystick.get();
}

void SdlInput::Open(Device& device, int index) {
  if (SDL_IsGameController(index)) device.pad.reset(SDL_GameControllerOpen(index));
  if (!device.pad) device.joystick.reset(SDL_JoystickOpen(index));
}

namespace {
// SDL's game controller buttons in the order of PadButton.
constexpr SDL_GameControllerButton kPadButtons[PadButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

JoystickState ReadPad(SDL_GameController* pad) {
  JoystickState state;
  state.present = true;
  state.standard = true;
  state.axes[0] = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  state.axes[1] = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  for (int i = 0; i < PadButtonCount; ++i) {
    if (SDL_GameControllerGetButton(pad, kPadButtons[i])) state.buttons |= 1u << i;
  }
  return state;
}

JoystickState ReadRaw(SDL_Joystick* joystick) {
  JoystickState state;
  state.present = true;
  const int axes = SDL_JoystickNumAxes(joystick);
  for (int i = 0; i < 3 && i < axes; ++i) state.axes[i] = SDL_JoystickGetAxis(joystick, i);
  const int buttons = SDL_JoystickNumButtons(joystick);
  for (int i = 0; i < 32 && i < buttons; ++i) {
    if (SDL_JoystickGetButton(joystick, i)) state.buttons |= 1u << i;
  }
  return state;
}
}  // namespace

void SdlInput::RefreshJoysticks() {
  if (!joysticks_started_) {
    joysticks_started_ = true;
    // Pumping the window system would look at the devices every time (two more reads a frame);
    // they are updated here instead, as often as they are read.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  }
  // An open device is read afresh each frame; without one, a device plugged in is looked for
  // twice a second.
  const bool open = std::any_of(joysticks_.begin(), joysticks_.end(),
                                [](const auto& j) { return j.second.Joystick() != nullptr; });
  const std::uint32_t now = SDL_GetTicks();
  const std::uint32_t fresh_for = open ? 4 : 500;  // milliseconds
  if (joysticks_updated_ && now - joysticks_updated_at_ < fresh_for) return;
  joysticks_updated_ = true;
  joysticks_updated_at_ = now;
  SDL_JoystickUpdate();
  joystick_count_ = SDL_NumJoysticks();
}

JoystickState SdlInput::ReadJoystick(int index) {
  Refresh();
  RefreshJoysticks();
  Device& device = joysticks_[index];
  // Unplugged while a burst kept the queue from being read: let go, and take it up again when
  // it comes back.
  if (device.Joystick() && !SDL_JoystickGetAttached(device.Joystick())) device = Device{};
  if (!device.Joystick() && index >= 0 && index < joystick_count_) Open(device, index);
  if (device.pad) return ReadPad(device.pad.get());
  if (device.joystick) return ReadRaw(device.joystick.get());
  return JoystickState{};
}
