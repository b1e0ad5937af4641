// Names of keys and of the input component's states, as the INI file's [Keys] section and the
// help text write them.
//
// A key is named as SDL names it ("Up", "K", "Keypad 8", "Space", "Return", "F2", "Left Shift"),
// matched whatever its ASCII case; each name stands for the virtual-key code the keyboard is
// read by. Letters, digits and punctuation are the keys that type them under the current
// layout. Both keys of a modifier (Left Shift, Right Shift) read as the one virtual key, so
// either counts.
// The states are "Up", "Down", "Left", "Right" and "Button1" to "Button32".
#pragma once

#include <string>
#include <string_view>

// The virtual-key code of the key so named; 0 when no key has that name.
int VirtualKeyOfName(std::string_view name);
// The name of a virtual key; empty for a code without a key.
std::string NameOfVirtualKey(int vk);

// The state so named, 0 .. 35; -1 when none has that name.
int InputStateOfName(std::string_view name);
std::string InputStateName(int state);
