#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/GameOptions.h"
#include "platform/IniFiles.h"
#include "tests/TempDir.h"

namespace {

TEST(ScaleOption, TheIniFileSetsTheScaleAndAnUnreadableOneIsReportedAndAutomatic) {
  struct Case {
    const char* ini;
    int expected;
    bool reported;
  };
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
    TempDir dir;
    WriteFile(dir / "game.ini", c.ini);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadScaleOption(dir / "game.ini"), c.expected) << c.ini;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(!err.empty(), c.reported) << c.ini << err;
  }
}

TEST(ScaleOption, AChosenScaleIsKeptBesideTheOtherOptionsAndTheCommandLineWinsForOneRun) {
  TempDir dir;
  WriteFile(dir / "game.ini", "[Options]\nGhost=0\n[Bounds]\nForm1.Bounds=0\n");
  WriteScaleOption(dir / "game.ini", 3);
  EXPECT_EQ(ReadScaleOption(dir / "game.ini"), 3);
  EXPECT_EQ(TIniFile(dir / "game.ini").ReadString("Options", "Ghost", ""), "0");
  WriteScaleOption(dir / "game.ini", 0);
  EXPECT_EQ(ReadScaleOption(dir / "game.ini"), 0);

  CommandLine line;
  line.Scale = 5;
  UseStartOptions(line);
  EXPECT_EQ(ReadScaleOption(dir / "game.ini"), 5);
  UseStartOptions(CommandLine{});
  EXPECT_EQ(ReadScaleOption(dir / "game.ini"), 0);
}

}  // namespace
