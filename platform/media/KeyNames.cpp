/*
 * Translates key names to virtual-key codes and state names to state numbers, and both back again.
 * A name is tried as a single character, then in the table of named keys, then as a numbered
 * function or keypad key. The way back tests the code ranges first and searches the tables after
 * them. Both directions share the key tables, so an entry added there can be read as well as
 * shown, unless an earlier entry already names its code.
 */
#include "platform/media/KeyNames.h"

#include <array>
#include <cstddef>

#include "platform/media/DXInput.h"
#include "platform/services/Types.h"

namespace {

struct NamedKey {
  int vk;
  const char* name;
};

// Keys whose name is not simply their character; the first name of a code is the one shown.
constexpr NamedKey kNamedKeys[] = {
    {vk::Back, "Backspace"},    {vk::Tab, "Tab"},
    {vk::Return, "Return"},     {vk::Return, "Keypad Enter"},
    {vk::Shift, "Left Shift"},  {vk::Shift, "Right Shift"},
    {vk::Control, "Left Ctrl"}, {vk::Control, "Right Ctrl"},
    {vk::Menu, "Left Alt"},     {vk::Menu, "Right Alt"},
    {vk::Pause, "Pause"},       {vk::Capital, "CapsLock"},
    {vk::Escape, "Escape"},     {vk::Space, "Space"},
    {vk::Prior, "PageUp"},      {vk::Next, "PageDown"},
    {vk::End, "End"},           {vk::Home, "Home"},
    {vk::Left, "Left"},         {vk::Up, "Up"},
    {vk::Right, "Right"},       {vk::Down, "Down"},
    {vk::Insert, "Insert"},     {vk::Delete, "Delete"},
    {vk::Multiply, "Keypad *"}, {vk::Add, "Keypad +"},
    {vk::Subtract, "Keypad -"}, {vk::Decimal, "Keypad ."},
    {vk::Divide, "Keypad /"},
};

// Punctuation: the character the key types is its name. The comma key has none here, since a
// comma separates the keys of a line.
constexpr NamedKey kPunctuation[] = {
    {vk::OemSemicolon, ";"},   {vk::OemPlus, "="},       {vk::OemMinus, "-"},
    {vk::OemPeriod, "."},      {vk::OemSlash, "/"},      {vk::OemBackquote, "`"},
    {vk::OemOpenBracket, "["}, {vk::OemBackslash, "\\"}, {vk::OemCloseBracket, "]"},
    {vk::OemQuote, "'"},
};

// Folds ASCII letters only, so matching does not depend on the locale.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// "F1" .. "F24" and "Keypad 0" .. "Keypad 9": a prefix and a number in a range.
int Numbered(std::string_view name, std::string_view prefix, int first, int last) {
  // The name must be longer than its prefix, so at least one digit follows. Failure is -1 rather
  // than 0, because 0 is a valid number for "Keypad 0".
  if (name.size() <= prefix.size() || !SameName(name.substr(0, prefix.size()), prefix)) return -1;
  int number = 0;
  for (const char c : name.substr(prefix.size())) {
    // Stopping as soon as the number has passed last keeps a long run of digits from overflowing:
    // with last 24 it never grows beyond 249. "F2400" reaches 240 and is refused at the next
    // digit.
    if (c < '0' || c > '9' || number > last) return -1;
    number = number * 10 + (c - '0');
  }
  // Leading zeros are refused, so "F01" is no key, while the lone digit of "Keypad 0" passes.
  if (name[prefix.size()] == '0' && name.size() > prefix.size() + 1) return -1;
  return number >= first && number <= last ? number : -1;
}

// The prefix and the number, appended: GCC 12 warns falsely (restrict) about a literal added to
// a temporary string in optimized builds.
std::string NumberedName(const char* prefix, int number) {
  std::string name = prefix;
  name += std::to_string(number);
  return name;
}

}  // namespace

int VirtualKeyOfName(std::string_view name) {
  if (name.size() == 1) {
    const char c = name[0];
    // The codes of letters and digits equal their upper-case ASCII characters, so "k" and "K" both
    // give 'K'.
    if (c >= 'a' && c <= 'z') return 'A' + (c - 'a');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    for (const NamedKey& key : kPunctuation) {
      if (name == key.name) return key.vk;
    }
    // No name in the tables below is a single character, and a numbered name needs at least two,
    // so the search can end here.
    return 0;
  }
  for (const NamedKey& key : kNamedKeys) {
    if (SameName(name, key.name)) return key.vk;
  }
  if (const int f = Numbered(name, "F", 1, 24); f > 0) return vk::F1 + f - 1;
  if (const int k = Numbered(name, "Keypad ", 0, 9); k >= 0) return vk::Numpad0 + k;
  return 0;
}

std::string NameOfVirtualKey(int vk) {
  // Only upper-case letters are tested, since vk is a key code and not a typed character.
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
    return std::string(1, static_cast<char>(vk));
  if (vk >= vk::Numpad0 && vk <= vk::Numpad0 + 9) return NumberedName("Keypad ", vk - vk::Numpad0);
  if (vk >= vk::F1 && vk <= vk::F24) return NumberedName("F", vk - vk::F1 + 1);
  // The first match wins, so a key bound as "Right Shift" is shown as "Left Shift".
  for (const NamedKey& key : kNamedKeys) {
    if (key.vk == vk) return key.name;
  }
  for (const NamedKey& key : kPunctuation) {
    if (key.vk == vk) return key.name;
  }
  return {};
}

int InputStateOfName(std::string_view name) {
  // The index found is returned as the state, so the order must be that of isUp, isDown, isLeft
  // and isRight. InputStateName holds the same list and must change with it.
  static constexpr std::array<std::string_view, 4> kDirections = {"Up", "Down", "Left", "Right"};
  for (std::size_t i = 0; i < kDirections.size(); ++i) {
    if (SameName(name, kDirections[i])) return static_cast<int>(i);
  }
  const int button = Numbered(name, "Button", 1, 32);
  // The buttons follow the four directions: "Button1" gives 4 and "Button32" gives 35.
  return button > 0 ? isButton1 + button - 1 : -1;
}

std::string InputStateName(int state) {
  static constexpr std::array<const char*, 4> kDirections = {"Up", "Down", "Left", "Right"};
  if (state >= 0 && state < isButton1) return kDirections[static_cast<std::size_t>(state)];
  if (state >= isButton1 && state < DXInputStateCount) {
    return NumberedName("Button", state - isButton1 + 1);
  }
  // A number outside the states gives an empty name.
  return {};
}
