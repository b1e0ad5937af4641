/*
 * Checks the command line in two stages. ParseCommandLine turns the arguments into option values
 * or an error text, and AnswerCommandLine turns that result into output and an exit status, or
 * into no status when the game should start. The parsing tests look at the values directly; the
 * others go through Answer, which runs both stages against string streams, so nothing reaches the
 * real terminal.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Fixed paths, so that the usage text can be searched for them whatever machine runs the tests.
const FileLocations kWhere{"/usr/share/velmorta", "/home/ann/.local/share/velmorta",
                           "/home/ann/.config/velmorta/velmorta.ini"};

// What one run leaves behind. A status without a value means that the game goes on to start; a
// number is the exit status of a run that ends here.
struct Outcome {
  std::optional<int> status;
  std::string out;
  std::string err;
};

Outcome Answer(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  const auto status = AnswerCommandLine(ParseCommandLine(arguments), kWhere, out, err);
  return Outcome{status, out.str(), err.str()};
}

TEST(CommandLine, Parsing) {
  struct Case {
    std::vector<std::string> arguments;
    bool help, version;
    const char* error;  // a part of the error text; "" for none
  };
  const Case cases[] = {
      {{}, false, false, ""},
      {{"--help"}, true, false, ""},
      {{"--version"}, false, true, ""},
      {{"--version", "--help"}, true, true, ""},
      {{"--bogus"}, false, false, "unknown option '--bogus'"},
      {{"--bogus=1"}, false, false, "unknown option '--bogus'"},
      {{"-h"}, false, false, "unknown option '-h'"},
      {{"--help", "extra"}, true, false, "unexpected argument 'extra'"},
      {{"--help=yes"}, true, false, "'--help' takes no value"},
      {{"--"}, false, false, "unknown option '--'"},
      {{"--no-ghost"}, false, false, ""},
      {{"--no-ghost=1"}, false, false, "'--no-ghost' takes no value"},
      {{"--scale", "2"}, false, false, ""},
      {{"--scale=0"}, false, false, ""},
      {{"--scale", "9"}, false, false, "'--scale': '9' is not 0 to 8"},
      {{"--scale=x"}, false, false, "'x' is not 0 to 8"},
      {{"--scale"}, false, false, "'--scale' needs a value (N)"},
      {{"--fullscreen"}, false, false, ""},
      {{"--fullscreen=1"}, false, false, "'--fullscreen' takes no value"},
      {{"--lang", "en"}, false, false, ""},
      {{"--lang=ja"}, false, false, ""},
      {{"--lang", "EN"}, false, false, "'--lang': 'EN' is not ja or en"},
      {{"--lang=en_US"}, false, false, "'en_US' is not ja or en"},
      {{"--lang"}, false, false, "'--lang' needs a value (LANG)"},
  };
  // The search alone proves nothing for rows without an error, since an empty string is found in
  // every text. The comparison of the two emptiness checks is what fails when an unexpected error
  // turns up.
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    const std::string what = ::testing::PrintToString(c.arguments);
    EXPECT_NE(parsed.Error.find(c.error), std::string::npos) << what << ": " << parsed.Error;
    EXPECT_EQ(parsed.Error.empty(), *c.error == '\0') << what;
    // Option values are compared only when parsing succeeded, so the flags in rows with an error
    // text are not checked.
    if (parsed.Error.empty()) {
      EXPECT_EQ(parsed.Line.Help, c.help) << what;
      EXPECT_EQ(parsed.Line.Version, c.version) << what;
    }
  }
}

// No value and 0 are different results: without the option Scale stays empty, while --scale=0
// stores a real 0. The accepted range is 0 to 8, and both ends are covered here.
TEST(CommandLine, ScaleSetsTheWindowScaleOfThisRun) {
  EXPECT_EQ(ParseCommandLine({}).Line.Scale, std::nullopt);
  EXPECT_EQ(ParseCommandLine({"--scale", "3"}).Line.Scale, 3);
  EXPECT_EQ(ParseCommandLine({"--scale=0"}).Line.Scale, 0);
  EXPECT_EQ(ParseCommandLine({"--scale=8", "--no-ghost"}).Line.Scale, 8);
}

TEST(CommandLine, LangChoosesTheLanguageOfThisRun) {
  EXPECT_EQ(ParseCommandLine({}).Line.Lang, std::nullopt);
  EXPECT_EQ(ParseCommandLine({"--lang", "en"}).Line.Lang, Language::English);
  EXPECT_EQ(ParseCommandLine({"--lang=ja"}).Line.Lang, Language::Japanese);
  // A repeated option is no error; the last one counts.
  EXPECT_EQ(ParseCommandLine({"--lang=ja", "--lang=en"}).Line.Lang, Language::English);
}

TEST(CommandLine, FullscreenStartsThisRunFillingTheScreen) {
  EXPECT_FALSE(ParseCommandLine({}).Line.Fullscreen);
  EXPECT_FALSE(ParseCommandLine({"--scale", "2"}).Line.Fullscreen);
  EXPECT_TRUE(ParseCommandLine({"--fullscreen"}).Line.Fullscreen);
  EXPECT_TRUE(ParseCommandLine({"--no-ghost", "--fullscreen", "--scale=1"}).Line.Fullscreen);
}

// The value of --records is optional: a following plain word is taken as the course, a following
// option is not. In "--records a b" the course is a, which leaves b as an unexpected argument. The
// last rows hold options that are valid alone but not together.
TEST(CommandLine, RunFilesAndTheRecordsOfOneCourseOrOfAll) {
  const struct {
    std::vector<std::string> arguments;
    const char* ghost;   // nullptr: none
    const char* replay;  // nullptr: none
    bool records;
    const char* course;  // nullptr: every course
    const char* error;   // "" for none
  } cases[] = {
      {{"--ghost", "friend.dat"}, "friend.dat", nullptr, false, nullptr, ""},
      {{"--ghost=a b.dat"}, "a b.dat", nullptr, false, nullptr, ""},
      {{"--ghost"}, nullptr, nullptr, false, nullptr, "'--ghost' needs a value (FILE)"},
      {{"--replay", "run.dat"}, nullptr, "run.dat", false, nullptr, ""},
      {{"--records"}, nullptr, nullptr, true, nullptr, ""},
      {{"--records", "hills"}, nullptr, nullptr, true, "hills", ""},
      {{"--records=hills"}, nullptr, nullptr, true, "hills", ""},
      {{"--records", "--no-ghost"}, nullptr, nullptr, true, nullptr, ""},
      {{"--records", "a", "b"}, nullptr, nullptr, true, "a", "unexpected argument 'b'"},
      {{"--ghost", "f", "--no-ghost"}, "f", nullptr, false, nullptr, "cannot be used together"},
      {{"--replay", "r", "--ghost", "f"}, "f", "r", false, nullptr, "'--replay' races no ghost"},
      {{"--replay", "r", "--course", "c"}, nullptr, "r", false, nullptr, "chooses its course"},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    const std::string what = ::testing::PrintToString(c.arguments);
    EXPECT_NE(parsed.Error.find(c.error), std::string::npos) << what << ": " << parsed.Error;
    EXPECT_EQ(parsed.Error.empty(), *c.error == '\0') << what;
    if (!parsed.Error.empty()) continue;
    // A null pointer in the table becomes an empty optional, so an option that was not given is
    // told apart from one given with a value.
    EXPECT_EQ(parsed.Line.Ghost, c.ghost ? std::optional<std::string>(c.ghost) : std::nullopt);
    EXPECT_EQ(parsed.Line.Replay, c.replay ? std::optional<std::string>(c.replay) : std::nullopt);
    EXPECT_EQ(parsed.Line.Records, c.records) << what;
    EXPECT_EQ(parsed.Line.RecordsCourse,
              c.course ? std::optional<std::string>(c.course) : std::nullopt)
        << what;
  }
  // The path of Runs.tsv is expected below kWhere's record folder, so the usage text must be built
  // from the locations passed in.
  const std::string usage = UsageText(kWhere);
  for (const char* line : {"--ghost FILE", "--replay FILE", "--records [COURSE]", "History=0",
                           "/home/ann/.local/share/velmorta/Runs.tsv"}) {
    EXPECT_NE(usage.find(line), std::string::npos) << line;
  }
}

TEST(CommandLine, NoArgumentsStartTheGameAndPrintNothing) {
  const Outcome outcome = Answer({});
  EXPECT_FALSE(outcome.status.has_value());
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "");
}

TEST(CommandLine, HelpListsEveryOptionTheKeysAndTheFiles) {
  const Outcome outcome = Answer({"--help"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the text, not just its presence.
  EXPECT_EQ(outcome.out.rfind("Usage: velmorta", 0), 0u) << outcome.out;
  // Goes through the option table itself, so an option added there is checked against the help
  // text without a change here.
  for (const CommandLineOption& option : CommandLineOptions()) {
    EXPECT_NE(outcome.out.find(option.Name), std::string::npos) << option.Name;
    EXPECT_NE(outcome.out.find(option.Help), std::string::npos) << option.Name;
  }
  for (const char* text :
       {"arrow keys", "Z, Space", "Ghost=0", "Splits=0", "Scale=N", "Ctrl with + and -",
        "Fullscreen=1", "F11 or Alt+Enter", "[Keys]", "  Up=K,Up,Keypad 8\n", "  Button1=Z,Space\n",
        "  Button9=F2\n", kWhere.DataFolder.c_str(), kWhere.RecordFolder.c_str(),
        kWhere.IniFile.c_str()}) {
    EXPECT_NE(outcome.out.find(text), std::string::npos) << text;
  }
  // With empty folder names the text must still tell the reader where the files are.
  EXPECT_NE(UsageText(FileLocations{"", "", "v.ini"}).find("the current folder"),
            std::string::npos);
}

TEST(CommandLine, VersionNamesTheGameAndTheBuild) {
  const Outcome outcome = Answer({"--version"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out.rfind("Velmorta var0.35\nbuild 0.35", 0), 0u) << outcome.out;
  EXPECT_EQ(outcome.err, "");
}

TEST(CommandLine, AnErrorEndsWithStatusTwoOnTheErrorStreamOnly) {
  // The second list pairs a valid --help with an unknown option: the error wins, and no help text
  // is printed. The first list spells out its type because the loop's element type cannot be
  // deduced from bare braces.
  for (const auto& arguments : {std::vector<std::string>{"--bogus"}, {"--help", "--windowed"}}) {
    const Outcome outcome = Answer(arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind("velmorta: unknown option", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find("velmorta --help"), std::string::npos) << outcome.err;
  }
}

// A pasted file or a runaway script must not flood the terminal or drive it with escapes.
TEST(CommandLine, AnArgumentIsEchoedCutShortAndWithoutControlCharacters) {
  const std::string huge(128 * 1024, 'x');
  for (const auto& arguments :
       {std::vector<std::string>{huge}, {"--" + huge}, {"--scale", huge}, {"a\x1b]0;title\a\nb"}}) {
    const Outcome outcome = Answer(arguments);
    EXPECT_EQ(outcome.status, 2);
    // The limit covers the whole message, including the hint at --help, although the argument
    // alone has 131072 characters.
    EXPECT_LT(outcome.err.size(), 300u) << outcome.err;
    // Only the first line carries the echoed argument; the message's own line breaks after it are
    // allowed.
    const std::string first_line = outcome.err.substr(0, outcome.err.find('\n'));
    for (const char ch : first_line) {
      // Without the cast, a byte above 0x7f could be negative where char is signed and would
      // wrongly count as a control character.
      EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << first_line;
    }
    EXPECT_NE(outcome.err.find("velmorta --help"), std::string::npos) << outcome.err;
  }
  // The shortened echo still states the full length: 128 * 1024 = 131072.
  EXPECT_NE(Answer({huge}).err.find("(131072 bytes)"), std::string::npos);
  // Control characters are shown as escapes, the newline as \n and others by their hexadecimal
  // code, while the printable characters between them stay as they are.
  EXPECT_NE(Answer({"a\x1b]0;title\a\nb"}).err.find("'a\\x1B]0;title\\x07\\nb'"), std::string::npos)
      << Answer({"a\x1b]0;title\a\nb"}).err;
}

}  // namespace
