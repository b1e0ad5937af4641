#include "platform/IniFiles.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/KillWriter.h"
#include "tests/TempDir.h"

namespace {

TEST(IniFile, MissingFileReadsDefaultAndTheFirstWriteCreatesIt) {
  TempDir dir;
  TIniFile ini(dir / "game.ini");
  EXPECT_EQ(ini.ReadString("Bounds", "Form1.Bounds", "none"), "none");
  ini.WriteString("Bounds", "Form1.Bounds", "0,-1,-1,-1,-1,372,171,756,608");
  EXPECT_EQ(ReadFile(dir / "game.ini"), "[Bounds]\nForm1.Bounds=0,-1,-1,-1,-1,372,171,756,608\n");
  EXPECT_EQ(ini.ReadString("Bounds", "Form1.Bounds", ""), "0,-1,-1,-1,-1,372,171,756,608");
  // Nothing but the file itself is left in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A file as a person or another program may have left it: comments, CR LF line ends, blanks
// around names and values, other sections and a duplicate section.
const char kEdited[] =
    "; settings\r\n"
    "[Other]\r\n"
    "a = 1\r\n"
    "\r\n"
    "[ bounds ]\r\n"
    "  FORM1.bounds =  7,8  \r\n"
    "Form2.Bounds=9\r\n"
    "\r\n"
    "[Last]\r\n"
    "z=26\r\n"
    "[Bounds]\r\n"
    "Form1.Bounds=shadowed\r\n";

TEST(IniFile, ReadsNamesInAnyCaseAndValuesWithoutSurroundingBlanks) {
  TempDir dir;
  WriteFile(dir / "game.ini", kEdited);
  const TIniFile ini(dir / "game.ini");
  EXPECT_EQ(ini.ReadString("Bounds", "Form1.Bounds", ""), "7,8");
  EXPECT_EQ(ini.ReadString("Bounds", "Form2.Bounds", ""), "9");
  EXPECT_EQ(ini.ReadString("other", "A", ""), "1");
  EXPECT_EQ(ini.ReadString("Last", "z", ""), "26");
  EXPECT_EQ(ini.ReadString("Bounds", "z", "none"), "none");
  EXPECT_EQ(ini.ReadString("Bounds", "; settings", "none"), "none");
}

TEST(IniFile, ReadsTheLinesOfTheFirstSectionOfAName) {
  TempDir dir;
  WriteFile(dir / "game.ini", kEdited);
  const TIniFile ini(dir / "game.ini");
  using Lines = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(ini.ReadSectionValues("BOUNDS"),
            (Lines{{"FORM1.bounds", "7,8"}, {"Form2.Bounds", "9"}}));
  EXPECT_EQ(ini.ReadSectionValues("Last"), (Lines{{"z", "26"}}));
  EXPECT_EQ(ini.ReadSectionValues("Missing"), Lines{});
  EXPECT_EQ(TIniFile(dir / "none.ini").ReadSectionValues("Bounds"), Lines{});
}

// A stray carriage return is a blank: a line means the same before a write and after it, so a
// value written reads back from the same section.
TEST(IniFile, StrayCarriageReturnsAreBlanks) {
  TempDir dir;
  WriteFile(dir / "a.ini", "[ bounds \r\r\nX=1\r\n[Other]\rY=2\r");
  TIniFile ini(dir / "a.ini");
  EXPECT_EQ(ini.ReadString("Bounds", "X", "-"), "1");
  ini.WriteString("Bounds", "Form1.Bounds", "0,1");
  EXPECT_EQ(ini.ReadString("Bounds", "Form1.Bounds", "-"), "0,1");
  EXPECT_EQ(ini.ReadString("Bounds", "X", "-"), "1");
  ini.WriteString("Bounds", "Form1.Bounds", "0,2");
  EXPECT_EQ(ini.ReadString("Bounds", "Form1.Bounds", "-"), "0,2");
}

// What an editor may leave: a value in quotes reads without them, as the design's reader does;
// a byte-order mark before the first section hides neither the section nor its keys, and a
// write finds that section and keeps the mark.
TEST(IniFile, QuotedValuesAndAByteOrderMarkReadAsTheDesignsReaderReadsThem) {
  const struct {
    const char* line;
    const char* value;
  } cases[] = {
      {"k=\"0,-1,-1\"", "0,-1,-1"}, {"k = '0,-1' ", "0,-1"}, {"k=\"\"", ""},
      {"k=\"0,-1'", "\"0,-1'"},     {"k=\"", "\""},          {"k=\"a\",\"b\"", "a\",\"b"},
      {"k=0,\"-1\"", "0,\"-1\""},
  };
  TempDir dir;
  for (const auto& c : cases) {
    WriteFile(dir / "q.ini", std::string("[S]\r\n") + c.line + "\r\n");
    EXPECT_EQ(TIniFile(dir / "q.ini").ReadString("S", "k", "-"), c.value) << c.line;
  }

  const std::string bom = "\xEF\xBB\xBF";
  WriteFile(dir / "bom.ini", bom + "[Bounds]\r\nForm1.Bounds=0,1\r\n");
  TIniFile ini(dir / "bom.ini");
  EXPECT_EQ(ini.ReadString("Bounds", "Form1.Bounds", "-"), "0,1");
  ini.WriteString("Bounds", "Form1.Bounds", "0,2");
  EXPECT_EQ(ReadFile(dir / "bom.ini"), bom + "[Bounds]\nForm1.Bounds=0,2\n");
}

TEST(IniFile, WritingKeepsEveryOtherLine) {
  TempDir dir;
  WriteFile(dir / "game.ini", kEdited);
  TIniFile ini(dir / "game.ini");
  ini.WriteString("Bounds", "Form1.Bounds", "0,1");  // replaces the key where it stands
  ini.WriteString("Bounds", "Form3.Bounds", "3");    // joins the section, before its blank line
  ini.WriteString("Other", "b", "2");
  ini.WriteString("New", "n", "x");  // a new section goes at the end
  EXPECT_EQ(ReadFile(dir / "game.ini"),
            "; settings\n"
            "[Other]\n"
            "a = 1\n"
            "b=2\n"
            "\n"
            "[ bounds ]\n"
            "Form1.Bounds=0,1\n"
            "Form2.Bounds=9\n"
            "Form3.Bounds=3\n"
            "\n"
            "[Last]\n"
            "z=26\n"
            "[Bounds]\n"
            "Form1.Bounds=shadowed\n"
            "[New]\n"
            "n=x\n");
}

TEST(IniFile, ValuesAreWrittenAsGiven) {
  TempDir dir;
  TIniFile ini(dir / "game.ini");
  const std::string value = "\"0\", \"1 2\",;=[x]";
  ini.WriteString("S", "k", value);
  EXPECT_EQ(ReadFile(dir / "game.ini"), "[S]\nk=" + value + "\n");
  EXPECT_EQ(ini.ReadString("S", "k", ""), value);
}

TEST(IniFile, ReadsAtMost1023BytesAndNeverHalfACharacter) {
  TempDir dir;
  TIniFile ini(dir / "game.ini");
  ini.WriteString("S", "ascii", std::string(1500, 'a'));
  EXPECT_EQ(ini.ReadString("S", "ascii", ""), std::string(1023, 'a'));
  // "あ" takes three bytes, of which only two would fit.
  ini.WriteString("S", "kana", std::string(1021, 'a') + "あい");
  EXPECT_EQ(ini.ReadString("S", "kana", ""), std::string(1021, 'a'));
  ini.WriteString("S", "fits", std::string(1020, 'a') + "あ");
  EXPECT_EQ(ini.ReadString("S", "fits", ""), std::string(1020, 'a') + "あ");
}

TEST(IniFile, AFileThatCannotBeWrittenRaisesItsPath) {
  TempDir dir;
  WriteFile(dir / "plain", "x");
  std::filesystem::create_directory(dir / "folder.ini");
  const std::string paths[] = {
      dir / "missing/game.ini",  // no such directory
      dir / "plain/game.ini",    // a file where the directory should be
      dir / "folder.ini",        // a directory where the file should be: not read, not replaced
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    TIniFile ini(path);
    try {
      ini.WriteString("Bounds", "Form1.Bounds", "0");
      ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& e) {
      EXPECT_EQ(std::string(e.what()), path + " に書き込めません");
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.ini"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// A disk that fills up half-way through the write: the old file stays whole.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  sighandler_t old_handler_;
};

TEST(IniFile, AFailedWriteLeavesTheOldFileWhole) {
  TempDir dir;
  const std::string old_content = "[Bounds]\nForm1.Bounds=0,-1,-1,-1,-1,372,171,756,608\n";
  WriteFile(dir / "game.ini", old_content);
  TIniFile ini(dir / "game.ini");
  {
    FileSizeLimit limit(old_content.size() + 10);
    EXPECT_THROW(ini.WriteString("Bounds", "Form1.Bounds", std::string(100, '9')),
                 EIniFileException);
  }
  EXPECT_EQ(ReadFile(dir / "game.ini"), old_content);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Killed anywhere in a write, the INI file holds the old placement or the new one, and at most
// its one temporary file is left, which the next write takes away.
TEST(IniFile, AWriterKilledAnywhereLeavesTheOldOrTheNewFileAndAtMostOneTemporary) {
  TempDir dir;
  const std::string path = dir / "game.ini";
  const std::string values[] = {"0,-1,-1,-1,-1,372,171,756,608", "2,-1,-1,-1,-1,0,0,384,437"};
  TIniFile(path).WriteString("Bounds", "Form1.Bounds", values[0]);
  KillWriterRepeatedly(
      60, [&](int i) { TIniFile(path).WriteString("Bounds", "Form1.Bounds", values[i % 2]); },
      [&](int round) {
        const std::string content = ReadFile(path);
        ASSERT_TRUE(content == "[Bounds]\nForm1.Bounds=" + values[0] + "\n" ||
                    content == "[Bounds]\nForm1.Bounds=" + values[1] + "\n")
            << "round " << round << ": " << content;
        ASSERT_LE(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2)
            << "round " << round;
      });
  TIniFile(path).WriteString("Bounds", "Form1.Bounds", "1");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// The placement saved at every exit is mostly the one read at start: the file is then not
// written at all, and a file the user protected or made a link stays so.
TEST(IniFile, AnUnchangedValueIsNotWrittenAndAProtectedFileIsRefused) {
  TempDir dir;
  const std::string path = dir / "game.ini";
  WriteFile(path, "[Bounds]\nForm1.Bounds=7\n");
  struct stat before {};
  stat(path.c_str(), &before);
  TIniFile(path).WriteString("Bounds", "Form1.Bounds", "7");
  struct stat after {};
  stat(path.c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino);

  chmod(path.c_str(), 0444);
  EXPECT_THROW(TIniFile(path).WriteString("Bounds", "Form1.Bounds", "8"), EIniFileException);
  EXPECT_EQ(ReadFile(path), "[Bounds]\nForm1.Bounds=7\n");

  chmod(path.c_str(), 0644);
  std::filesystem::create_symlink(path, dir / "link.ini");
  TIniFile(dir / "link.ini").WriteString("Bounds", "Form1.Bounds", "9");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
  EXPECT_EQ(ReadFile(path), "[Bounds]\nForm1.Bounds=9\n");
}

// A FIFO, a link to a device or a file beyond the bound in the INI file's place: nothing blocks,
// reading gives the default and writing refuses to replace it.
TEST(IniFile, WhatIsNoOrdinaryFileReadsAsUnreadable) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo.ini").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "endless.ini");
  WriteFile(dir / "long.ini",
            "[Bounds]\nForm1.Bounds=1\n" + std::string(TIniFile::MaxFileBytes, ';'));
  for (const char* name : {"fifo.ini", "endless.ini", "long.ini"}) {
    SCOPED_TRACE(name);
    TIniFile ini(dir / name);
    EXPECT_EQ(ini.ReadString("Bounds", "Form1.Bounds", "default"), "default");
    EXPECT_THROW(ini.WriteString("Bounds", "Form1.Bounds", "2"), EIniFileException);
  }
  EXPECT_EQ(ReadFile(dir / "long.ini").size(), TIniFile::MaxFileBytes + 24);
}

}  // namespace
