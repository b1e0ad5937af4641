// The language of the texts: the Japanese texts untouched, the English ones from the build's
// catalogue, and Japanese again wherever the catalogue or a text of it is missing.
#include "app/ProductName.h"
#include "platform/text/Language.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "app/LocalFiles.h"
#include "app/Unit1.h"
#include "platform/files/FileErrors.h"
#include "tests/CurrentDir.h"
#include "tests/TempDir.h"

namespace {

// Every run of the tests ends in Japanese, whatever a test chose.
struct LanguageTest : testing::Test {
  void TearDown() override { UseLanguage(Language::Japanese, kProgramName, ""); }
};

TEST(Language, CodesAreJaAndEnOnly) {
  EXPECT_EQ(ParseLanguage("ja"), Language::Japanese);
  EXPECT_EQ(ParseLanguage("en"), Language::English);
  for (const char* wrong : {"", "JA", "en_US", "en ", "de"}) {
    EXPECT_EQ(ParseLanguage(wrong), std::nullopt) << wrong;
  }
  EXPECT_STREQ(LanguageCode(Language::Japanese), "ja");
  EXPECT_STREQ(LanguageCode(Language::English), "en");
}

TEST(Language, FormatFillsTheHolesInTurn) {
  struct Case {
    const char* pattern;
    std::initializer_list<std::string> values;
    const char* expected;
  };
  const Case cases[] = {
      {"残り %s 周", {"3"}, "残り 3 周"},
      {"%s min %s.%s s", {"1", "2", "03"}, "1 min 2.03 s"},
      {"%s%s", {"a"}, "a"},             // a hole without a value stays empty
      {"no holes", {"x"}, "no holes"},  // a value without a hole is left out
      {"100%% %s", {"done"}, "100% done"},
      {"ends in %", {}, "ends in %"},
      {"%d stays", {"x"}, "%d stays"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.pattern, c.values), c.expected) << c.pattern;
}

TEST_F(LanguageTest, JapaneseIsTheTextItself) {
  EXPECT_EQ(UseLanguage(Language::Japanese, kProgramName, ""), Language::Japanese);
  EXPECT_EQ(CurrentLanguage(), Language::Japanese);
  const char* const text = "はい(&Y)";
  EXPECT_EQ(Tr(text), text);
  EXPECT_EQ(Tr(std::string("残り %s 周")), "残り %s 周");
}

#ifdef VELMORTA_LOCALE_DIR  // the catalogues are made with the game
TEST_F(LanguageTest, EnglishComesFromTheCatalogue) {
  ASSERT_EQ(UseLanguage(Language::English, kProgramName, VELMORTA_LOCALE_DIR), Language::English);
  EXPECT_EQ(CurrentLanguage(), Language::English);
  EXPECT_STREQ(Tr("はい(&Y)"), "&Yes");
  EXPECT_EQ(Format(Tr("残り %s 周"), {"2"}), "2 to go");
  EXPECT_EQ(Tr(std::string("ﾘﾀｲｱ(&R)")), "&Retire");
  // A text the catalogue does not hold stays as it is; the empty text is no catalogue header.
  EXPECT_STREQ(Tr("カタログにない文"), "カタログにない文");
  EXPECT_STREQ(Tr(""), "");
  EXPECT_EQ(RecordCaption({1, 2, 3}), "Velmorta - Best time 1 min 2.03 s");
  // A file's failure: the template, the action named before the choice and the reason.
  EXPECT_EQ(FileErrorText("BestTime.dat", N_("を開けません"), ReasonForErrno(ENOENT)),
            "The file \"BestTime.dat\" cannot be opened.\r\nThe file was not found.");
  EXPECT_EQ(ShortFileReason(12, 3),
            "The file is too short (12 bytes are needed, it holds only 3).");
  // Japanese again once chosen, though the catalogue is there.
  EXPECT_EQ(UseLanguage(Language::Japanese, kProgramName, VELMORTA_LOCALE_DIR), Language::Japanese);
  EXPECT_STREQ(Tr("はい(&Y)"), "はい(&Y)");
  EXPECT_EQ(RecordCaption({1, 2, 3}), "Velmorta - 最高ﾀｲﾑ 1分2.03秒");
  EXPECT_EQ(FileErrorText("BestTime.dat", N_("を開けません"), ReasonForErrno(ENOENT)),
            "ファイル \"BestTime.dat\" を開けません。\r\nファイルが見つかりません。");
}
#endif

TEST_F(LanguageTest, AMissingCatalogueLeavesEverythingJapanese) {
  TempDir empty;
  for (const std::string& folder : {empty.path().string(), empty / "none", std::string()}) {
    EXPECT_EQ(UseLanguage(Language::English, kProgramName, folder), Language::Japanese) << folder;
    EXPECT_EQ(CurrentLanguage(), Language::Japanese);
    EXPECT_STREQ(Tr("はい(&Y)"), "はい(&Y)");
  }
}

// Each English file counts on its own; the Japanese ones are chosen in Japanese whatever en/ holds.
TEST(LocalFiles, EnglishCopiesWhereTheDataFolderHoldsThem) {
  struct Case {
    std::vector<const char*> english_files;
    Language language;
    LocalFileNames expected;
  };
  const std::vector<const char*> all{"title001.bmp", "tim001.bmp", "Readme.txt"};
  const Case cases[] = {
      {all, Language::English, {"en/Title", "en/Tim", "en/Readme.txt"}},
      {all, Language::Japanese, {"Title", "Tim", "Readme.txt"}},
      {{}, Language::English, {"Title", "Tim", "Readme.txt"}},
      {{"tim001.bmp"}, Language::English, {"Title", "en/Tim", "Readme.txt"}},
      {{"title001.bmp", "Readme.txt"}, Language::English, {"en/Title", "Tim", "en/Readme.txt"}},
      // the second picture of a bank alone is no English bank
      {{"tim002.bmp"}, Language::English, {"Title", "Tim", "Readme.txt"}},
      // a folder in a file's place is no missing file: its reader says what it is
      {{"Readme.txt/"}, Language::English, {"Title", "Tim", "en/Readme.txt"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::filesystem::create_directory(dir / "en");
    for (const std::string name : c.english_files) {
      if (name.ends_with('/')) {
        std::filesystem::create_directory(dir / ("en/" + name));
      } else {
        WriteFile(dir / ("en/" + name), "x");
      }
    }
    const CurrentDir inside(dir.path());
    ChooseLocalFiles(c.language);
    EXPECT_EQ(LocalFiles().TitleBank, c.expected.TitleBank) << c.english_files.size();
    EXPECT_EQ(LocalFiles().EndingBank, c.expected.EndingBank) << c.english_files.size();
    EXPECT_EQ(LocalFiles().Readme, c.expected.Readme) << c.english_files.size();
  }
  ChooseLocalFiles(Language::Japanese);
}

}  // namespace
