/*
 * Checks that a manual page template is filled from the program's own help. Most tests give
 * FillManualPage a short template in which comment lines of the form .\" table: NAME mark the
 * places for generated text, then look at the Error and Page it returns; the last one reads the
 * template in the dist folder. Words undoes the troff escapes first, so that Holds can look for
 * text as the help tables spell it.
 */
#include "tools/lib/ManualPage.h"

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "tests/TempDir.h"

namespace {

// The page as its reader sees the words: font changes dropped, escapes undone.
std::string Words(const std::string& page) {
  std::string words;
  for (std::size_t i = 0; i < page.size(); ++i) {
    // A backslash at the very end has nothing to escape and is copied; this also keeps page[i + 1]
    // in range below.
    if (page[i] != '\\' || i + 1 == page.size()) {
      words += page[i];
    } else if (page[i + 1] == 'f' && i + 2 < page.size()) {
      // Two characters here and one by the loop pass over a change such as \fB, so the font name
      // must be one letter.
      i += 2;
    } else if (page[i + 1] == '-') {
      words += '-';
      ++i;
    } else if (page[i + 1] == 'e') {
      words += '\\';
      ++i;
    } else if (page[i + 1] == '&') {
      ++i;
    } else {
      // Only the backslash is copied; the next round takes the character after it.
      words += page[i];
    }
  }
  return words;
}

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The page's sentences begin with a capital; the usage's lines do not.
std::string WithoutFirstLetter(const std::string& text) {
  // The text must not be empty: substr(1) throws std::out_of_range then.
  return text.substr(1);
}

TEST(ManualPage, TroffTextEscapesWhatTroffWouldRead) {
  // Troff reads a dot or a quote as a request only at the start of a line, so only there does \&
  // go in front.
  const std::pair<const char*, const char*> cases[] = {
      {"plain words", "plain words"},
      {"--no-ghost", "\\-\\-no\\-ghost"},
      {"C:\\games", "C:\\egames"},
      {".TH at the start", "\\&.TH at the start"},
      {"'quoted at the start", "\\&'quoted at the start"},
      {"a . and a ' inside", "a . and a ' inside"},
      {"", ""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(TroffText(text), expected) << text;
}

TEST(ManualPage, ListsEveryOptionKeyAndSettingOfTheUsage) {
  const ManualPage made = FillManualPage(
      ".SH OPTIONS\n.\\\" table: options\n.SH KEYS\n.\\\" table: keys\n"
      ".SS [Options]\n.\\\" table: settings\n.SS [Keys]\n.\\\" table: key-table\n");
  ASSERT_EQ(made.Error, "");
  // A marker left behind is a troff comment that no reader would see, so the raw page is searched.
  EXPECT_FALSE(Holds(made.Page, "table:")) << made.Page;
  const std::string words = Words(made.Page);
  for (const CommandLineOption& option : CommandLineOptions()) {
    EXPECT_TRUE(Holds(words, UsageName(option))) << UsageName(option) << "\n" << words;
    EXPECT_TRUE(Holds(words, WithoutFirstLetter(option.Help))) << option.Help;
  }
  for (const HelpEntry& entry : KeyHelp()) {
    EXPECT_TRUE(Holds(words, entry.Meaning)) << entry.Meaning;
    EXPECT_TRUE(Holds(words, WithoutFirstLetter(entry.Name))) << entry.Name;
  }
  for (const HelpEntry& entry : SettingHelp()) {
    EXPECT_TRUE(Holds(words, entry.Name)) << entry.Name;
    EXPECT_TRUE(Holds(words, WithoutFirstLetter(entry.Meaning))) << entry.Meaning;
  }
  // The newlines on both sides ask for a whole line, not a part of a longer one.
  for (const char* line : {"\nUp=K,Up,Keypad 8\n", "\nButton1=Z,Space\n", "\nButton9=F2\n"}) {
    EXPECT_TRUE(Holds(words, line)) << line;
  }
  // Every line the page adds is text or a request troff knows, none a stray one.
  for (std::size_t at = 0; at < made.Page.size();) {
    const std::size_t end = made.Page.find('\n', at);
    const std::string line = made.Page.substr(at, end - at);
    // With position 0, rfind can match only at the start, so this means "begins with a dot".
    if (line.rfind('.', 0) == 0) {
      EXPECT_TRUE(line == ".TP" || line == ".RS" || line == ".RE" || line == ".nf" ||
                  line == ".fi" || line.rfind(".B ", 0) == 0 || line.rfind(".SH ", 0) == 0 ||
                  line.rfind(".SS ", 0) == 0)
          << line;
    }
    at = end + 1;
  }
}

TEST(ManualPage, TheKeysOfWindowSizeAreListed) {
  const std::string words = Words(FillManualPage(".\\\" table: keys\n").Page);
  EXPECT_TRUE(Holds(words, "Ctrl with + and -; Ctrl+0")) << words;
}

TEST(ManualPage, AnUnknownTableIsAnError) {
  const ManualPage made = FillManualPage(".TH X 6\n.\\\" table: nonsense\n");
  EXPECT_EQ(made.Error, "no table 'nonsense'");
}

TEST(ManualPage, TheShippedTemplateHasEveryTableAndBothKindsOfFolder) {
  const ManualPage made = FillManualPage(ReadFile(VELMORTA_SOURCE_DIR "/dist/velmorta.6.in"));
  ASSERT_EQ(made.Error, "");
  const std::string words = Words(made.Page);
  // The name between @ signs is expected as it stands: filling the tables leaves it alone.
  for (const char* part :
       {".SH OPTIONS", ".SH KEYS", ".SS \"[Options]\"", ".SS \"[Keys]\"", ".SH FILES",
        "A portable folder", "An installed game", "@VELMORTA_INSTALL_FULL_DATADIR@",
        "$XDG_CONFIG_HOME/velmorta/velmorta.ini", "$XDG_DATA_HOME/velmorta/BestTime.dat",
        "--scale N", "--no-ghost", "Scale=N", "Button1=Z,Space"}) {
    EXPECT_TRUE(Holds(words, part)) << part;
  }
}

}  // namespace
