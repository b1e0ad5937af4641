/*
 * Merges this run's command line with the INI file's [Options] section. For scale, fullscreen and
 * language the command line is asked first and the file is read only without an answer there;
 * stored text that does not parse gives a line on stderr and a default. The writers change only
 * the file, so a command-line choice still wins when read again.
 */
#include "app/GameOptions.h"

#include <cstdio>

#include "app/CommandLine.h"
#include "platform/files/IniFiles.h"
#include "platform/present/WindowScale.h"

GameOptions ReadGameOptions(const std::string& ini_file) {
  const TIniFile ini(ini_file);
  GameOptions options;
  // Only the exact text "0" switches off; "no" or "off" leaves the ghost on.
  const bool ghost = ini.ReadString("Options", "Ghost", "1") != "0";
  // Ghost on the command line beats both NoGhost and the INI file.
  options.Ghost = StartOptions().Ghost || (!StartOptions().NoGhost && ghost);
  options.Splits = ini.ReadString("Options", "Splits", "1") != "0";
  options.History = ini.ReadString("Options", "History", "1") != "0";
  // Takes the INI value, not options.Ghost, so switching the ghost off for one run does not stop
  // the best run being kept.
  options.KeepBestRun = ghost || options.Splits;
  return options;
}

int ReadScaleOption(const std::string& ini_file) {
  if (StartOptions().Scale) return *StartOptions().Scale;
  const std::string text = TIniFile(ini_file).ReadString("Options", "Scale", "0");
  if (const std::optional<int> setting = ParseWindowScale(text)) return *setting;
  std::fprintf(stderr,
               "velmorta: [Options] Scale=%s: not 0 to 8; the scale is chosen automatically\n",
               text.c_str());
  return 0;
}

void WriteScaleOption(const std::string& ini_file, int setting) {
  TIniFile(ini_file).WriteString("Options", "Scale", std::to_string(setting));
}

bool ReadFullscreenOption(const std::string& ini_file) {
  if (StartOptions().Fullscreen) return true;
  const std::string text = TIniFile(ini_file).ReadString("Options", "Fullscreen", "0");
  if (text == "0" || text == "1") return text == "1";
  std::fprintf(stderr,
               "velmorta: [Options] Fullscreen=%s: not 0 or 1; the game starts in its window\n",
               text.c_str());
  return false;
}

void WriteFullscreenOption(const std::string& ini_file, bool on) {
  TIniFile(ini_file).WriteString("Options", "Fullscreen", on ? "1" : "0");
}

Language ReadLanguageOption(const std::string& ini_file) {
  if (StartOptions().Lang) return *StartOptions().Lang;
  const std::string text = TIniFile(ini_file).ReadString("Options", "Language", "ja");
  if (const std::optional<Language> language = ParseLanguage(text)) return *language;
  std::fprintf(stderr, "velmorta: [Options] Language=%s: not ja or en; the game is in Japanese\n",
               text.c_str());
  return Language::Japanese;
}
