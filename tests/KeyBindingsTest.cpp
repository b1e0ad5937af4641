/*
 * Checks the way from key names in an INI section to a keyboard's table and back: names become key
 * codes, section lines become rows of keys for input states, and a table becomes text again. The
 * tests compare with the design table, built afresh for each use, so a line that must be ignored
 * shows as a row left at its design keys.
 */
#include "platform/media/KeyBindings.h"

#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "platform/files/IniFiles.h"
#include "platform/media/KeyNames.h"
#include "tests/TempDir.h"

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

TKeyAssigns DesignTable() {
  TKeyboard keyboard;
  keyboard.LoadAssigns(DXInput1KeyAssigns);
  return keyboard.Assigns;
}

TEST(KeyNames, NamesAsSdlWritesThemInAnyCase) {
  // 0 stands for no key. Several names may lead to one code, as Return and Keypad Enter do, so the
  // round trip in the next test starts from the codes.
  const std::pair<const char*, int> cases[] = {
      {"Up", vk::Up},
      {"up", vk::Up},
      {"K", 'K'},
      {"k", 'K'},
      {"7", '7'},
      {"Keypad 8", vk::Numpad8},
      {"KEYPAD 0", vk::Numpad0},
      {"Keypad 10", 0},
      {"Keypad", 0},
      {"Keypad +", vk::Add},
      {"Keypad Enter", vk::Return},
      {"F2", vk::F2},
      {"f24", vk::F24},
      {"F25", 0},
      {"F0", 0},
      {"F02", 0},
      {"F99999999999", 0},
      {"Space", vk::Space},
      {"Return", vk::Return},
      {"Right Shift", vk::Shift},
      {"Left Ctrl", vk::Control},
      {"=", vk::OemPlus},
      {";", vk::OemSemicolon},
      {"\\", vk::OemBackslash},
      {",", 0},
      {"", 0},
      {"Upp", 0},
      {"é", 0},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(VirtualKeyOfName(name), key) << name;
}

TEST(KeyNames, EveryNamedCodeReadsBackAndTheDesignsKeysAllHaveNames) {
  int named = 0;
  for (int key = 0; key < vk::Count; ++key) {
    const std::string name = NameOfVirtualKey(key);
    if (name.empty()) continue;
    ++named;
    EXPECT_EQ(VirtualKeyOfName(name), key) << name;
  }
  // Letters, digits, keypad digits and function keys make 70; without this count the loop would
  // also pass if no code had a name.
  EXPECT_GT(named, 26 + 10 + 10 + 24);
  for (const auto& keys : DesignTable()) {
    for (const std::int32_t key : keys) {
      if (key) {
        EXPECT_FALSE(NameOfVirtualKey(key).empty()) << key;
      }
    }
  }
}

TEST(KeyNames, StatesAreTheFourDirectionsAndThirtyTwoButtons) {
  for (int state = 0; state < DXInputStateCount; ++state) {
    EXPECT_EQ(InputStateOfName(InputStateName(state)), state) << InputStateName(state);
  }
  // -1 is the answer for no state, since 0 is itself a state, as the loop above shows.
  const std::pair<const char*, int> cases[] = {
      {"Right", isRight}, {"DOWN", isDown}, {"Button1", isButton1}, {"button32", isButton32},
      {"Button0", -1},    {"Button33", -1}, {"Button", -1},         {"Button01", -1},
      {"Fire", -1},       {"", -1},
  };
  for (const auto& [name, state] : cases) EXPECT_EQ(InputStateOfName(name), state) << name;
}

TEST(KeyBindings, ListedStatesTakeTheirKeysAndUnreadableLinesChangeNothing) {
  struct Case {
    Lines lines;
    std::vector<std::pair<int, std::array<std::int32_t, 3>>> changed;
    std::size_t problems;
  };
  // A line that is read replaces the whole row: Right=D leaves {'D', 0, 0}, and an empty value
  // clears all three places. One bad part drops its line entirely: a fourth key, an unknown name
  // or the empty name after a trailing comma. Of two lines for one state the first stands,
  // whatever the case of the letters, and the second counts as a problem.
  const Case cases[] = {
      {{{"Right", "D"}}, {{isRight, {'D', 0, 0}}}, 0},
      {{{"up", " Up , K,Keypad 8 "}}, {{isUp, {vk::Up, 'K', vk::Numpad8}}}, 0},
      {{{"Button2", ""}}, {{isButton2, {0, 0, 0}}}, 0},
      {{{"Button32", "F24,="}}, {{isButton32, {vk::F24, vk::OemPlus, 0}}}, 0},
      {{{"Rigth", "D"}}, {}, 1},
      {{{"Left", "A,B,C,D"}}, {}, 1},
      {{{"Down", "S,Nope"}}, {}, 1},
      {{{"Down", "S,"}}, {}, 1},
      {{{"Right", "D"}, {"RIGHT", "F"}}, {{isRight, {'D', 0, 0}}}, 1},
      {{{"Fire", "X"}, {"Left", "A"}, {"Up", "W,"}}, {{isLeft, {'A', 0, 0}}}, 2},
  };
  for (const Case& c : cases) {
    TKeyAssigns table = DesignTable();
    const std::vector<std::string> problems = ApplyKeyBindings(table, c.lines);
    TKeyAssigns expected = DesignTable();
    for (const auto& [state, keys] : c.changed) expected[static_cast<std::size_t>(state)] = keys;
    const std::string first = c.lines.front().first + "=" + c.lines.front().second;
    EXPECT_EQ(table, expected) << first;
    EXPECT_EQ(problems.size(), c.problems) << first;
  }
}

TEST(KeyBindings, TheDesignTableAsTextReadsBackAsItself) {
  const std::string text = KeyTableText(DesignTable());
  EXPECT_EQ(text,
            "Up=K,Up,Keypad 8\n"
            "Down=J,Down,Keypad 2\n"
            "Left=H,Left,Keypad 4\n"
            "Right=L,Right,Keypad 6\n"
            "Button1=Z,Space\n"
            "Button2=X,Return\n"
            "Button9=F2\n");
  TempDir dir;
  WriteFile(dir / "game.ini", "[Keys]\n" + text);
  // Starts empty rather than from the design table, so a key missing from the text would show as a
  // difference.
  TKeyAssigns table{};
  ApplyKeyBindings(table, TIniFile(dir / "game.ini").ReadSectionValues("Keys"));
  EXPECT_EQ(table, DesignTable());
}

TEST(KeyBindings, EachUnreadableLineOfTheIniFileIsReportedOnceOnStderr) {
  TempDir dir;
  WriteFile(dir / "game.ini",
            "[Bounds]\nRight=X\n[Keys]\nRight=D\nJump=Space\nUp=W,Nowhere\n[Other]\nLeft=A\n");
  TKeyAssigns table = DesignTable();
  testing::internal::CaptureStderr();
  LoadKeyBindings(table, TIniFile(dir / "game.ini"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "velmorta: [Keys] Jump=Space: no state is named \"Jump\"; the line is ignored\n"
            "velmorta: [Keys] Up=W,Nowhere: no key is named \"Nowhere\"; the line is ignored\n");
  // Up keeps its design keys although W is a readable name, and Left=A lies outside [Keys], so
  // only Right differs.
  TKeyAssigns expected = DesignTable();
  expected[isRight] = {'D', 0, 0};
  EXPECT_EQ(table, expected);
}

}  // namespace
