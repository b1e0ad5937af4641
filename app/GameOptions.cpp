#include "app/GameOptions.h"

#include "platform/IniFiles.h"

namespace {
bool no_ghost_for_this_run = false;
}  // namespace

void SetNoGhostForThisRun(bool no_ghost) {
  no_ghost_for_this_run = no_ghost;
}

GameOptions ReadGameOptions(const std::string& ini_file) {
  const TIniFile ini(ini_file);
  GameOptions options;
  options.Ghost = !no_ghost_for_this_run && ini.ReadString("Options", "Ghost", "1") != "0";
  options.Splits = ini.ReadString("Options", "Splits", "1") != "0";
  return options;
}
