// The player's own keys: the [Keys] section of the INI file overrides the key table state by
// state, one line a state with up to three key names separated by commas:
//   [Keys]
//   Up=Up,K,Keypad 8
//   Button1=Z
//   Button2=
// State and key names are those of KeyNames.h; an empty list leaves the state without keys.
// States not listed keep their keys. A line that names no state, a state already listed, an
// unknown key or more than three keys changes nothing and is reported.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/media/DXInput.h"

class TIniFile;

// Applies the lines to the table; returns one message for each line that was not applied.
std::vector<std::string> ApplyKeyBindings(
    TKeyAssigns& assigns, const std::vector<std::pair<std::string, std::string>>& lines);

// Applies the [Keys] section of the INI file, each unreadable line reported on stderr.
void LoadKeyBindings(TKeyAssigns& assigns, const TIniFile& ini);

// The table as [Keys] lines, one for each state that has keys.
std::string KeyTableText(const TKeyAssigns& assigns);
