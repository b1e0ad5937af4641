/*
 * Feeds key presses and joystick readings to the input component and checks which game states come
 * out. The first tests work on the stored key table alone, parsed by a bare TKeyboard, and another
 * test calls the axis scaling directly. The rest use the form's own input component: they set
 * keys, joystick or focus on the fake backend, call Update, and then read States. Nothing set on
 * the fake reaches the states before that Update.
 */
#include "platform/media/DXInput.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/Unit1.h"
#include "platform/fake/FakeBackend.h"

namespace {

// Builds the complete expected set, so a comparison with it fails on an extra state as well as on
// a missing one. An empty list stands for nothing pressed.
TDXInputStates Only(std::initializer_list<int> states) {
  TDXInputStates set;
  for (int s : states) set.set(static_cast<std::size_t>(s));
  return set;
}

TEST(KeyAssigns, TheFormsTableIsTheStoredBytesOfTheListedKeys) {
  // 36 states with 3 keys each, stored as 4-byte integers: 36 * 3 * 4 = 432.
  static_assert(KeyAssignsBytes == 432);
  const std::uint8_t first[12] = {0x4B, 0, 0, 0, 0x26, 0, 0, 0, 0x68, 0, 0, 0};
  EXPECT_TRUE(std::equal(std::begin(first), std::end(first), DXInput1KeyAssigns.begin()));

  // The values are virtual-key codes: 0x4B is the letter K, 0x26 the Up arrow, 0x68 the numeric
  // pad's 8. A zero fills a slot that has no key.
  const std::map<int, std::array<std::int32_t, 3>> listed = {
      {isUp, {0x4B, 0x26, 0x68}},    {isDown, {0x4A, 0x28, 0x62}}, {isLeft, {0x48, 0x25, 0x64}},
      {isRight, {0x4C, 0x27, 0x66}}, {isButton1, {0x5A, 0x20, 0}}, {isButton2, {0x58, 0x0D, 0}},
      {isButton9, {0x71, 0, 0}},
  };
  TKeyboard keyboard;
  keyboard.LoadAssigns(DXInput1KeyAssigns);
  // States missing from the list are compared with three zeros, so a stray key anywhere else in
  // the table fails too.
  for (int state = 0; state < DXInputStateCount; ++state) {
    const auto it = listed.find(state);
    const std::array<std::int32_t, 3> keys =
        it == listed.end() ? std::array<std::int32_t, 3>{} : it->second;
    EXPECT_EQ(keyboard.Assigns[static_cast<std::size_t>(state)], keys) << "state " << state;
  }
}

TEST(KeyAssigns, ParsesLittleEndianSignedIntegers) {
  std::array<std::uint8_t, KeyAssignsBytes> bytes{};
  const std::uint8_t second_key_of_state_1[4] = {0x34, 0x12, 0x00, 0x00};
  const std::uint8_t last_key[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  // State 1 starts at byte 1 * 12 and its second key 4 bytes later, which gives offset 16. The
  // bytes 34 12 00 00 read as 0x1234 with the lowest byte first.
  std::copy(std::begin(second_key_of_state_1), std::end(second_key_of_state_1), bytes.begin() + 16);
  // The last four bytes are key 2 of state 35, at offset 35 * 12 + 8 = 428. All bits set must read
  // as -1, not as a large unsigned number.
  std::copy(std::begin(last_key), std::end(last_key), bytes.end() - 4);
  TKeyboard keyboard;
  keyboard.LoadAssigns(bytes);
  EXPECT_EQ(keyboard.Assigns[1][1], 0x1234);
  EXPECT_EQ(keyboard.Assigns[35][2], -1);
  EXPECT_EQ(keyboard.Assigns[0][0], 0);
}

// The order of the members matters: the fake backend has to be in place before the form is built
// on it, and the reference can be bound only once the form has its input component. Destruction
// runs the other way, so the form goes before the fake.
class Input : public ::testing::Test {
 protected:
  ScopedFakeBackend fake;
  TForm1 form{nullptr};
  TDXInput& input = *form.DXInput1;

  TDXInputStates Read() {
    input.Update();
    return input.States();
  }
};

TEST_F(Input, EachListedKeyPressesItsState) {
  const std::vector<std::pair<int, int>> keys = {
      {'K', isUp},           {vk::Up, isUp},         {vk::Numpad8, isUp},  {'J', isDown},
      {vk::Down, isDown},    {vk::Numpad2, isDown},  {'H', isLeft},        {vk::Left, isLeft},
      {vk::Numpad4, isLeft}, {'L', isRight},         {vk::Right, isRight}, {vk::Numpad6, isRight},
      {'Z', isButton1},      {vk::Space, isButton1}, {'X', isButton2},     {vk::Return, isButton2},
      {vk::F2, isButton9},
  };
  for (const auto& [key, state] : keys) {
    // Each key is pressed alone and released before the next, so a state that stayed set after its
    // key would show at once.
    fake->SetKey(key, true);
    EXPECT_EQ(Read(), Only({state})) << "key " << key;
    fake->SetKey(key, false);
    EXPECT_EQ(Read(), Only({})) << "key " << key << " released";
  }
  // These two keys stay down to the end of the test, so they must also add nothing to the
  // combination checked last.
  fake->SetKey('A', true);
  fake->SetKey(vk::Numpad0, true);
  EXPECT_EQ(Read(), Only({})) << "keys outside the table press nothing";
  fake->SetKey(vk::Up, true);
  fake->SetKey(vk::Left, true);
  fake->SetKey(vk::Space, true);
  EXPECT_EQ(Read(), Only({isUp, isLeft, isButton1}));
}

// The input component reads the keys as they are now; a press the game window has not yet been
// told of stays kept for it.
TEST_F(Input, UpdateReadsTheKeysAsTheyAreNowAndLeavesKeptPressesAlone) {
  fake->SetKey(vk::Space, true);
  fake->SetKey(vk::Space, false);
  EXPECT_EQ(Read(), Only({})) << "a press already over is not down";
  EXPECT_EQ(Read(), Only({}));
  // The low bit means pressed since the previous query, and the query clears it. It is still set
  // here although Update has run twice, so Update did not use it up.
  EXPECT_EQ(fake->AsyncKeyState(vk::Space), 1) << "pressed since the previous query, up now";
  EXPECT_EQ(fake->AsyncKeyState(vk::Space), 0);

  fake->SetKey(vk::Space, true);
  EXPECT_EQ(Read(), Only({isButton1}));
  // 0x8000 says the key is down now, and the added 1 says the press had not been asked about
  // before. The next query finds only 0x8000.
  EXPECT_EQ(fake->AsyncKeyState(vk::Space), static_cast<std::int16_t>(0x8001));
  EXPECT_EQ(Read(), Only({isButton1}));
  EXPECT_EQ(fake->AsyncKeyState(vk::Space), static_cast<std::int16_t>(0x8000));
}

TEST(JoystickAxis, ScalesToTheRangeWithADeadZoneInThousandths) {
  struct Case {
    int raw, dead_zone, range, expected;
  };
  // A dead zone of 50 thousandths covers 1638 raw units, and the rest is stretched over the whole
  // range. For 16384 that is (16384 - 1638) * 1000 / (32767 - 1638), about 473.7, expected as 474.
  // A full dead zone or a zero range gives 0, and a negative dead zone must not push the result
  // past the range.
  const Case cases[] = {
      {0, 50, 1000, 0},         {1638, 50, 1000, 0},       {-1638, 50, 1000, 0},
      {32767, 50, 1000, 1000},  {-32768, 50, 1000, -1000}, {16384, 50, 1000, 474},
      {-16384, 50, 1000, -474}, {16384, 0, 1000, 500},     {32767, 0, 100, 100},
      {20000, 1000, 1000, 0},   {20000, 50, 0, 0},         {-32768, -5, 1000, -1000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TJoystick::ScaleAxis(c.raw, c.dead_zone, c.range), c.expected)
        << "raw " << c.raw << ", dead zone " << c.dead_zone << ", range " << c.range;
  }
}

TEST_F(Input, JoystickDirectionsPastHalfTheRangeAndItsButtons) {
  struct Case {
    int x, y, z;
    std::uint32_t buttons;
    TDXInputStates expected;
  };
  // 17000 scales to about 493 of 1000 and presses nothing, while 17500 scales to about 510 and
  // does. Button bits count from 0, so bits 8 and 31 are buttons 9 and 32.
  const Case cases[] = {
      {0, 0, 0, 0, Only({})},
      {17000, -17000, 0, 0, Only({})},  // inside half the range once the dead zone is taken off
      {17500, 0, 0, 0, Only({isRight})},
      {-17500, 0, 0, 0, Only({isLeft})},
      {0, -17500, 0, 0, Only({isUp})},
      {0, 32767, 0, 0, Only({isDown})},
      {-32768, -32768, 0, 0, Only({isLeft, isUp})},
      {0, 0, 32767, 0, Only({})},  // Z has no state
      {0, 0, 0, 1u, Only({isButton1})},
      {0, 0, 0, 1u << 8 | 1u << 31, Only({isButton9, isButton32})},
  };
  for (const Case& c : cases) {
    fake->joystick = JoystickState{true, {c.x, c.y, c.z}, c.buttons};
    EXPECT_EQ(Read(), c.expected) << c.x << ", " << c.y << ", " << c.z << ", " << c.buttons;
  }
  fake->joystick = JoystickState{true, {-32768, 16384, 32767}, 0};
  input.Update();
  EXPECT_EQ(input.Joystick.X(), -1000);
  EXPECT_EQ(input.Joystick.Y(), 474);
  EXPECT_EQ(input.Joystick.Z(), 1000);

  // Full axes and every button bit are set on purpose, to show that the reading is ignored once
  // the joystick is marked absent.
  fake->joystick = JoystickState{false, {32767, 32767, 32767}, ~0u};
  EXPECT_EQ(Read(), Only({})) << "an absent joystick presses nothing";
  EXPECT_EQ(input.Joystick.X(), 0);
}

// A fake standard pad: its left stick, d-pad and buttons by where they sit.
TEST_F(Input, AStandardPadSteersWithStickAndDpadAndPressesButtonsByPlace) {
  // Z is at its limit in every pad, so each case also checks that it adds no state. The final true
  // marks the reading as a standard pad, whose button bits are then taken by place.
  auto pad = [](int x, int y, std::initializer_list<PadButton> buttons) {
    JoystickState state{true, {x, y, 32767}, 0, true};
    for (const PadButton b : buttons) state.buttons |= 1u << b;
    return state;
  };
  struct Case {
    JoystickState pad;
    TDXInputStates expected;
  };
  const Case cases[] = {
      {pad(0, 0, {}), Only({})},  // Z is not read from a pad
      {pad(32767, 0, {}), Only({isRight})},
      {pad(17000, -17000, {}), Only({})},  // the same dead zone and range as a raw joystick
      {pad(-17500, 17500, {}), Only({isLeft, isDown})},
      {pad(0, 0, {padDpadUp}), Only({isUp})},
      {pad(0, 0, {padDpadDown, padDpadLeft}), Only({isDown, isLeft})},
      {pad(32767, 0, {padDpadRight}), Only({isRight})},
      {pad(0, 0, {padSouth}), Only({isButton1})},
      {pad(0, 0, {padEast}), Only({isButton2})},
      {pad(0, 0, {padWest, padNorth}), Only({isButton3, isButton4})},
      {pad(0, 0, {padLeftShoulder, padRightShoulder}), Only({isButton5, isButton6})},
      {pad(0, 0, {padBack, padStart}), Only({isButton7, isButton8})},
      {pad(0, 0, {padLeftStick, padRightStick, padGuide}),
       Only({isButton9, isButton10, isButton11})},
  };
  for (const Case& c : cases) {
    fake->joystick = c.pad;
    EXPECT_EQ(Read(), c.expected) << c.pad.axes[0] << ", " << c.pad.axes[1] << ", "
                                  << c.pad.buttons;
  }
  // The same bits from a raw joystick are its numbered buttons.
  fake->joystick = JoystickState{true, {0, 0, 0}, 1u << padDpadUp, false};
  EXPECT_EQ(Read(), Only({isButton12}));  // bit 11 is button 12
}

TEST_F(Input, KeyboardAndJoystickCombineAndEachCanBeSwitchedOff) {
  fake->SetKey(vk::Up, true);
  // The value 2 has only bit 1 set, which is button 2.
  fake->joystick = JoystickState{true, {32767, 0, 0}, 2u};
  EXPECT_EQ(Read(), Only({isUp, isRight, isButton2}));
  input.Joystick.Enabled = false;
  EXPECT_EQ(Read(), Only({isUp}));
  input.Joystick.Enabled = true;
  input.Keyboard.Enabled = false;
  EXPECT_EQ(Read(), Only({isRight, isButton2}));
}

TEST_F(Input, ActiveOnlyReleasesEverythingWhileTheFormLacksTheFocus) {
  fake->SetKey('Z', true);
  fake->joystick = JoystickState{true, {0, -32768, 0}, 1u << 4};
  // Key, stick and button stay held through the whole test. Only the focus and ActiveOnly change,
  // so the states must come back without a new press.
  fake->foreground = false;
  EXPECT_EQ(Read(), Only({}));
  input.ActiveOnly = false;
  EXPECT_EQ(Read(), Only({isButton1, isUp, isButton5}));
  input.ActiveOnly = true;
  fake->foreground = true;
  EXPECT_EQ(Read(), Only({isButton1, isUp, isButton5}));
}

}  // namespace
