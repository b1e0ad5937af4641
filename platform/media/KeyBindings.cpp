/*
 * Lays the player's key lines over an existing key table and writes such a table back as text.
 * Each line passes through three checks: the state's name, whether that state was set by an
 * earlier line, and the key list. Only a line that passes them all touches the table; the others
 * become messages, which LoadKeyBindings prints.
 */
#include "platform/media/KeyBindings.h"

#include <bitset>
#include <cstdio>
#include <string_view>

#include "platform/files/IniFiles.h"
#include "platform/media/KeyNames.h"
#include "platform/services/ProgramName.h"

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The keys of one line's list, or the reason it cannot be read.
std::string ParseKeys(std::string_view list, std::array<std::int32_t, 3>& keys) {
  // On a failure keys may hold the names read so far, so the caller must use it only when the
  // returned reason is empty.
  keys = {};
  // A wholly empty list is valid and gives three zeros. An empty name beside a comma, as in "Z,",
  // is looked up like any other and refused.
  if (Trim(list).empty()) return {};
  std::size_t count = 0;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view name = Trim(list.substr(0, comma));
    // Tested before the name is looked up, so a fourth entry is reported as one too many even if
    // its name is unknown.
    if (count == keys.size()) return "more than three keys";
    const int vk = VirtualKeyOfName(name);
    if (!vk) return "no key is named \"" + std::string(name) + "\"";
    keys[count++] = vk;
    if (comma == std::string_view::npos) return {};
    list.remove_prefix(comma + 1);
  }
}

}  // namespace

std::vector<std::string> ApplyKeyBindings(
    TKeyAssigns& assigns, const std::vector<std::pair<std::string, std::string>>& lines) {
  std::vector<std::string> problems;
  std::bitset<DXInputStateCount> listed;
  for (const auto& [state_name, list] : lines) {
    const std::string line = "[Keys] " + state_name + "=" + list + ": ";
    const int state = InputStateOfName(state_name);
    if (state < 0) {
      problems.push_back(line + "no state is named \"" + state_name + "\"");
      continue;
    }
    const auto s = static_cast<std::size_t>(state);
    if (listed[s]) {
      problems.push_back(line + InputStateName(state) + " is listed already");
      continue;
    }
    // Parsed into a local array so that a list that fails halfway leaves the state's old keys
    // whole.
    std::array<std::int32_t, 3> keys{};
    if (const std::string reason = ParseKeys(list, keys); !reason.empty()) {
      problems.push_back(line + reason);
      continue;
    }
    // Marked only after success: a faulty line does not stop a later, correct line for the same
    // state.
    listed.set(s);
    assigns[s] = keys;
  }
  return problems;
}

void LoadKeyBindings(TKeyAssigns& assigns, const TIniFile& ini) {
  for (const std::string& problem : ApplyKeyBindings(assigns, ini.ReadSectionValues("Keys"))) {
    std::fprintf(stderr, "%s: %s; the line is ignored\n", ProgramName(), problem.c_str());
  }
}

std::string KeyTableText(const TKeyAssigns& assigns) {
  std::string text;
  for (int state = 0; state < DXInputStateCount; ++state) {
    std::string names;
    for (const std::int32_t key : assigns[static_cast<std::size_t>(state)]) {
      const std::string name = key > 0 ? NameOfVirtualKey(key) : std::string();
      // Unused places and codes without a name are passed over, and a state left with no names
      // gets no line.
      if (name.empty()) continue;
      if (!names.empty()) names += ',';
      names += name;
    }
    if (!names.empty()) text += InputStateName(state) + "=" + names + "\n";
  }
  return text;
}
