/*
 * Checks how the scale, full screen and language options are read from the [Options] section of an
 * INI file, written back, and overruled by the command line. ReadFromIni puts a text into a
 * temporary file, runs one reader on it and returns the value with whatever went to stderr; the
 * tables compare both. UseStartOptions keeps its choice beyond the call and the readers put it
 * before the file, so a test that sets one hands over an empty CommandLine afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/CommandLine.h"
#include "app/GameOptions.h"
#include "platform/files/IniFiles.h"
#include "tests/TempDir.h"

namespace {

// What `read` makes of an INI file of that text, and whether it said anything on stderr.
template <typename Value>
std::pair<Value, std::string> ReadFromIni(const char* ini, Value (*read)(const std::string&)) {
  // The folder lasts for this one call, so no case sees the file of another.
  TempDir dir;
  WriteFile(dir / "game.ini", ini);
  // The capture begins after the file is written and ends in the return, so it holds what was said
  // while the reader ran.
  testing::internal::CaptureStderr();
  const Value value = read(dir / "game.ini");
  return {value, testing::internal::GetCapturedStderr()};
}

TEST(ScaleOption, TheIniFileSetsTheScaleAndAnUnreadableOneIsReportedAndAutomatic) {
  struct Case {
    const char* ini;
    int expected;
    bool reported;
  };
  // 0 is the automatic scale. It is also the answer for an unreadable value, so only the report
  // tells Scale=0 from Scale=9. Section and key are found in either case, and a Scale in another
  // section is ignored without a word.
  const Case cases[] = {
      {"", 0, false},
      {"[Options]\nGhost=0\n", 0, false},
      {"[Options]\nScale=2\n", 2, false},
      {"[options]\nscale = 8\n", 8, false},
      {"[Options]\nScale=0\n", 0, false},
      {"[Options]\nScale=9\n", 0, true},
      {"[Options]\nScale=-1\n", 0, true},
      {"[Options]\nScale=big\n", 0, true},
      {"[Bounds]\nScale=3\n", 0, false},
  };
  for (const Case& c : cases) {
    const auto [scale, err] = ReadFromIni(c.ini, ReadScaleOption);
    EXPECT_EQ(scale, c.expected) << c.ini;
    EXPECT_EQ(!err.empty(), c.reported) << c.ini << err;
  }
}

TEST(ScaleOption, AChosenScaleIsKeptBesideTheOtherOptionsAndTheCommandLineWinsForOneRun) {
  TempDir dir;
  WriteFile(dir / "game.ini", "[Options]\nGhost=0\n[Bounds]\nForm1.Bounds=0\n");
  WriteScaleOption(dir / "game.ini", 3);
  EXPECT_EQ(ReadScaleOption(dir / "game.ini"), 3);
  // Writing one option must leave its neighbours in the file alone.
  EXPECT_EQ(TIniFile(dir / "game.ini").ReadString("Options", "Ghost", ""), "0");
  // Going back to automatic is written as 0 and read like any other choice.
  WriteScaleOption(dir / "game.ini", 0);
  EXPECT_EQ(ReadScaleOption(dir / "game.ini"), 0);

  CommandLine line;
  line.Scale = 5;
  UseStartOptions(line);
  // The file says 0 here, so the 5 can only come from the command line.
  EXPECT_EQ(ReadScaleOption(dir / "game.ini"), 5);
  UseStartOptions(CommandLine{});
  // The file's own value is back, which shows that the choice for one run was not written into it.
  EXPECT_EQ(ReadScaleOption(dir / "game.ini"), 0);
}

TEST(FullscreenOption, TheIniFileStartsTheGameFillingTheScreenAndAnUnreadableLineIsReported) {
  struct Case {
    const char* ini;
    bool expected;
    bool reported;
  };
  // Only 0 and 1 are understood. A "yes" or a 2 is reported and leaves the window as it is without
  // the option.
  const Case cases[] = {
      {"", false, false},
      {"[Options]\nScale=2\n", false, false},
      {"[Options]\nFullscreen=1\n", true, false},
      {"[options]\nfullscreen = 1\n", true, false},
      {"[Options]\nFullscreen=0\n", false, false},
      {"[Options]\nFullscreen=yes\n", false, true},
      {"[Options]\nFullscreen=2\n", false, true},
      {"[Bounds]\nFullscreen=1\n", false, false},
  };
  for (const Case& c : cases) {
    const auto [on, err] = ReadFromIni(c.ini, ReadFullscreenOption);
    EXPECT_EQ(on, c.expected) << c.ini;
    EXPECT_EQ(!err.empty(), c.reported) << c.ini << err;
  }
}

TEST(FullscreenOption, TheChoiceIsKeptBesideTheOtherOptionsAndTheCommandLineWinsForOneRun) {
  TempDir dir;
  WriteFile(dir / "game.ini", "[Options]\nScale=2\n[Bounds]\nForm1.Bounds=0\n");
  WriteFullscreenOption(dir / "game.ini", true);
  EXPECT_TRUE(ReadFullscreenOption(dir / "game.ini"));
  EXPECT_EQ(TIniFile(dir / "game.ini").ReadString("Options", "Scale", ""), "2");
  // The other section is checked as well, since the window's saved position shares the file.
  EXPECT_EQ(TIniFile(dir / "game.ini").ReadString("Bounds", "Form1.Bounds", ""), "0");
  WriteFullscreenOption(dir / "game.ini", false);
  EXPECT_FALSE(ReadFullscreenOption(dir / "game.ini"));

  CommandLine line;
  // The file was set to off just before, so a true answer must come from here.
  line.Fullscreen = true;
  UseStartOptions(line);
  EXPECT_TRUE(ReadFullscreenOption(dir / "game.ini"));
  UseStartOptions(CommandLine{});
  EXPECT_FALSE(ReadFullscreenOption(dir / "game.ini"));
}

}  // namespace

// ReadFromIni is usable outside the unnamed namespace too, as its names are visible to the rest of
// the same source file.
TEST(LanguageOption, JapaneseUnlessTheIniFileOrTheCommandLineSaysEnglish) {
  struct Case {
    const char* ini;
    Language expected;
    bool reported;
  };
  // The values are the short forms "ja" and "en". A written-out "English" is reported and gives
  // Japanese, the same as a file without the line.
  const Case cases[] = {
      {"", Language::Japanese, false},
      {"[Options]\nLanguage=ja\n", Language::Japanese, false},
      {"[Options]\nLanguage=en\n", Language::English, false},
      {"[options]\nlanguage = en\n", Language::English, false},
      {"[Options]\nLanguage=English\n", Language::Japanese, true},
      {"[Options]\nLanguage=\n", Language::Japanese, true},
      {"[Keys]\nLanguage=en\n", Language::Japanese, false},
  };
  for (const Case& c : cases) {
    const auto [language, err] = ReadFromIni(c.ini, ReadLanguageOption);
    EXPECT_EQ(language, c.expected) << c.ini;
    EXPECT_EQ(!err.empty(), c.reported) << c.ini << err;
  }
  TempDir dir;
  WriteFile(dir / "game.ini", "[Options]\nLanguage=en\n");
  CommandLine line;
  // Japanese is the default too, so the file says English: the answer below then shows that the
  // command line overruled it.
  line.Lang = Language::Japanese;
  UseStartOptions(line);
  EXPECT_EQ(ReadLanguageOption(dir / "game.ini"), Language::Japanese);
  // An empty command line takes the choice away again, and the file's English counts once more.
  UseStartOptions(CommandLine{});
  EXPECT_EQ(ReadLanguageOption(dir / "game.ini"), Language::English);
}
