// The platform layer's messages start with the name the program gives at start; the tests give
// the game's, as the game does, so that every message reads as the player sees it.
#include "platform/services/ProgramName.h"

#include <gtest/gtest.h>

#include "app/ProductName.h"
#include "platform/files/IniFiles.h"
#include "platform/media/KeyBindings.h"
#include "tests/TempDir.h"

namespace {

class NamedAsTheGame : public testing::Environment {
 public:
  void SetUp() override { SetProgramName(kProgramName); }
};
testing::Environment* const kNamedAsTheGame = testing::AddGlobalTestEnvironment(new NamedAsTheGame);

TEST(ProgramName, ThePlatformsMessagesStartWithTheNameTheProgramGave) {
  TempDir dir;
  WriteFile(dir / "game.ini", "[Keys]\nJump=Space\n");
  TKeyAssigns table{};
  SetProgramName("racer");
  testing::internal::CaptureStderr();
  LoadKeyBindings(table, TIniFile(dir / "game.ini"));
  const std::string err = testing::internal::GetCapturedStderr();
  SetProgramName(kProgramName);
  EXPECT_EQ(err, "racer: [Keys] Jump=Space: no state is named \"Jump\"; the line is ignored\n");
}

}  // namespace
