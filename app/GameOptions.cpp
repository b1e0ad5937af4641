#include "app/GameOptions.h"

#include "app/CommandLine.h"
#include "platform/IniFiles.h"

GameOptions ReadGameOptions(const std::string& ini_file) {
  const TIniFile ini(ini_file);
  GameOptions options;
  options.Ghost = !StartOptions().NoGhost && ini.ReadString("Options", "Ghost", "1") != "0";
  options.Splits = ini.ReadString("Options", "Splits", "1") != "0";
  return options;
}
