// Joysticks plugged in and out while the game runs, through SDL's virtual joysticks: no display
// and no device needed.
#include <gtest/gtest.h>

#include <functional>

#include "platform/sdl/SdlInput.h"

namespace {

// Reads joystick 0 until `wanted` holds for what it reads, for at most two seconds (a device
// plugged in is looked for twice a second).
bool ReadsWithin(SdlInput& input, const std::function<bool(const JoystickState&)>& wanted) {
  const Uint32 start = SDL_GetTicks();
  while (SDL_GetTicks() - start < 2000) {
    if (wanted(input.ReadJoystick(0))) return true;
    SDL_Delay(5);
  }
  return false;
}

TEST(SdlInputJoystick, FindsOnePluggedInLaterAndLetsItGoWhenUnplugged) {
  SdlInput input;
  EXPECT_FALSE(input.ReadJoystick(0).present) << "none plugged in";

  // Two axes and four buttons, unknown to the game controller database: a raw joystick.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_EQ(index, 0);
  SDL_Joystick* device = SDL_JoystickOpen(index);
  ASSERT_NE(device, nullptr) << SDL_GetError();
  SDL_JoystickSetVirtualAxis(device, 0, -32768);
  SDL_JoystickSetVirtualButton(device, 2, SDL_PRESSED);
  EXPECT_TRUE(ReadsWithin(input, [](const JoystickState& j) {
    return j.present && !j.standard && j.axes[0] == -32768 && j.buttons == 1u << 2;
  })) << "plugged in";

  SDL_JoystickClose(device);
  SDL_JoystickDetachVirtual(index);
  EXPECT_TRUE(ReadsWithin(input, [](const JoystickState& j) { return !j.present; })) << "unplugged";
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

}  // namespace
