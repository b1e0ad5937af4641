#include "platform/files/IniFiles.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/KillWriter.h"
#include "tests/Nobody.h"
#include "tests/TempDir.h"

namespace {

TEST(IniFile, MissingFileReadsDefaultAndTheFirstWriteCreatesIt) {
  TempDir dir;
  TIniFile ini(dir / "game.ini");
  EXPECT_EQ(ini.ReadString("Bounds", "Form1.Bounds", "none"), "none");
  ini.WriteString("Bounds", "Form1.Bounds", "0,-1,-1,-1,-1,372,171,756,608");
  EXPECT_EQ(ReadFile(dir / "game.ini"),
            "[Bounds]\r\nForm1.Bounds=0,-1,-1,-1,-1,372,171,756,608\r\n");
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
  EXPECT_EQ(ReadFile(dir / "bom.ini"), bom + "[Bounds]\r\nForm1.Bounds=0,2\r\n");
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
            "; settings\r\n"
            "[Other]\r\n"
            "a = 1\r\n"
            "b=2\r\n"
            "\r\n"
            "[ bounds ]\r\n"
            "Form1.Bounds=0,1\r\n"
            "Form2.Bounds=9\r\n"
            "Form3.Bounds=3\r\n"
            "\r\n"
            "[Last]\r\n"
            "z=26\r\n"
            "[Bounds]\r\n"
            "Form1.Bounds=shadowed\r\n"
            "[New]\r\n"
            "n=x\r\n");
}

TEST(IniFile, ValuesAreWrittenAsGiven) {
  TempDir dir;
  TIniFile ini(dir / "game.ini");
  const std::string value = "\"0\", \"1 2\",;=[x]";
  ini.WriteString("S", "k", value);
  EXPECT_EQ(ReadFile(dir / "game.ini"), "[S]\r\nk=" + value + "\r\n");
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
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {dir / "missing/game.ini", "ファイルが見つかりません。"},  // no such directory
      // a file where the directory should be
      {dir / "plain/game.ini", "システムエラー: Not a directory"},
      // a directory where the file should be: not read, not replaced
      {dir / "folder.ini", "同じ名前のフォルダーがあります。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    TIniFile ini(c.path);
    try {
      ini.WriteString("Bounds", "Form1.Bounds", "0");
      ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& e) {
      EXPECT_EQ(std::string(e.what()), c.path + " に書き込めません\r\n" + c.reason);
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
        ASSERT_TRUE(content == "[Bounds]\r\nForm1.Bounds=" + values[0] + "\r\n" ||
                    content == "[Bounds]\r\nForm1.Bounds=" + values[1] + "\r\n")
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

// A rewrite keeps every byte it does not change and the line ends the file uses, CR LF for a new
// file; a file the reader cannot take as text is left exactly as it is.
TEST(IniFile, ARewriteKeepsTheFilesBytesAndLineEnds) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string utf16 = std::string(
      "\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0"
      "1\0\r\0\n\0",
      22);
  const struct {
    const char* what;
    std::string before;
    const char *section, *key;
    std::string after;  // empty: left as it was, the write refused
  } cases[] = {
      {"new file", "", "S", "k", "[S]\r\nk=2\r\n"},
      {"CR LF, a key replaced", "; c\r\n[S]\r\nk=1\r\n\r\n[T]\r\n", "S", "k",
       "; c\r\n[S]\r\nk=2\r\n\r\n[T]\r\n"},
      {"CR LF, a key added", "[S]\r\na=1\r\n\r\n[T]\r\n", "S", "k",
       "[S]\r\na=1\r\nk=2\r\n\r\n[T]\r\n"},
      {"CR LF, a section added", "[S]\r\na=1\r\n", "T", "k", "[S]\r\na=1\r\n[T]\r\nk=2\r\n"},
      {"LF, a key replaced", "[S]\nk=1\n[T]\nx=y\n", "S", "k", "[S]\nk=2\n[T]\nx=y\n"},
      {"LF, a section added", "[S]\na=1\n", "T", "k", "[S]\na=1\n[T]\nk=2\n"},
      {"mixed ends stay each as it was", "[S]\nk=1\r\n[T]\r\n", "T", "k",
       "[S]\nk=1\r\n[T]\r\nk=2\n"},
      {"no line end after the last line", "[S]\r\nk=1", "S", "a", "[S]\r\nk=1\r\na=2\r\n"},
      {"a last line replaced keeps having none", "[S]\r\nk=1", "S", "k", "[S]\r\nk=2"},
      {"BOM, CR LF", bom + "[S]\r\nk=1\r\n", "S", "k", bom + "[S]\r\nk=2\r\n"},
      {"BOM, LF, a section added", bom + "[S]\nk=1\n", "T", "k", bom + "[S]\nk=1\n[T]\nk=2\n"},
      {"UTF-16", utf16, "S", "k", ""},
      {"UTF-16 without ASCII", std::string("\xFE\xFF\x30\x42", 4), "S", "k", ""},
      {"a NUL", std::string("[S]\r\nk=1\r\n\0", 11), "S", "k", ""},
  };
  TempDir dir;
  const std::string path = dir / "game.ini";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path);
    if (!c.before.empty()) WriteFile(path, c.before);
    TIniFile ini(path);
    if (c.after.empty()) {
      try {
        ini.WriteString(c.section, c.key, "2");
        ADD_FAILURE() << "no exception";
      } catch (const EIniFileException& e) {
        EXPECT_EQ(
            std::string(e.what()),
            path +
                " に書き込めません\r\n"
                "テキストとして読めない内容です（UTF-16 や NUL を含むファイルは書き換えません）。");
      }
      EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), "default");
      EXPECT_EQ(ReadFile(path), c.before);
    } else {
      ini.WriteString(c.section, c.key, "2");
      EXPECT_EQ(ReadFile(path), c.after);
      EXPECT_EQ(ini.ReadString(c.section, c.key, ""), "2");
    }
  }
}

// Every kind of write failure says why, as the record's boxes do.
TEST(IniFile, AFailedWriteSaysWhy) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo.ini").c_str(), 0644), 0);
  std::filesystem::create_directory(dir / "folder.ini");
  WriteFile(dir / "mode000.ini", "[S]\r\nk=1\r\n");
  ::chmod((dir / "mode000.ini").c_str(), 0);
  WriteFile(dir / "long.ini",
            "[Options]\r\nScale=2\r\n" + std::string(TIniFile::MaxFileBytes, ';'));
  const std::string denied =
      "アクセスが拒否されました（書き込み禁止になっていないか確かめてください）。";
  const struct {
    const char* name;
    std::string reason;
  } cases[] = {
      {"fifo.ini", "通常のファイルではありません（FIFO やデバイスは読み書きしません）。"},
      {"folder.ini", "同じ名前のフォルダーがあります。"},
      {"mode000.ini", denied},
      {"long.ini", "ファイルが大きすぎます。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      TIniFile(dir / c.name).WriteString("S", "k", "2");
      ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& e) {
      EXPECT_EQ(std::string(e.what()), (dir / c.name) + " に書き込めません\r\n" + c.reason);
    }
  }
  EXPECT_EQ(ReadFile(dir / "long.ini").size(), TIniFile::MaxFileBytes + 20);
}

// Another user's file, and a full disk: only root can set either up.
TEST(IniFile, AFailedWriteSaysWhyForAnotherUsersFileAndAFullDisk) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can hand a file to another user or mount a disk";
  TempDir dir;
  const std::string theirs = dir / "theirs.ini";
  WriteFile(theirs, "[S]\r\nk=1\r\n");
  ASSERT_EQ(::chown(theirs.c_str(), 12345, 12345), 0);
  ::chmod(dir.path().c_str(), 0777);
  EXPECT_TRUE(AsNobody([&] {
    try {
      TIniFile(theirs).WriteString("S", "k", "2");
    } catch (const EIniFileException& e) {
      return std::string(e.what()) ==
             theirs +
                 " に書き込めません\r\n"
                 "アクセスが拒否されました（書き込み禁止になっていないか確かめてください）。";
    }
    return false;
  }));
  EXPECT_EQ(ReadFile(theirs), "[S]\r\nk=1\r\n");

  std::filesystem::create_directory(dir / "disk");
  if (::mount("tmpfs", (dir / "disk").c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "no tmpfs can be mounted here";
  }
  const std::string ini = dir / "disk/full.ini";
  WriteFile(ini, "[S]\r\nk=1\r\n");
  WriteFile(dir / "disk/filler", std::string(1 << 20, 'x'));  // as much as fits
  try {
    TIniFile(ini).WriteString("S", "k", std::string(8192, '2'));
    ADD_FAILURE() << "no exception";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(std::string(e.what()), ini + " に書き込めません\r\nディスクの空き容量が足りません。");
  }
  EXPECT_EQ(ReadFile(ini), "[S]\r\nk=1\r\n");
  ::umount((dir / "disk").c_str());
}

// A shared INI file (another user's, mode 666) stays that user's whoever rewrites it.
TEST(IniFile, AnotherUsersFileKeepsItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can hand a file to another user";
  TempDir dir;
  const std::string path = dir / "shared.ini";
  WriteFile(path, "[S]\r\nk=1\r\n");
  ASSERT_EQ(::chown(path.c_str(), 12345, 12346), 0);
  ::chmod(path.c_str(), 0666);
  ::chmod(dir.path().c_str(), 0777);
  EXPECT_TRUE(AsNobody([&] {
    TIniFile(path).WriteString("S", "k", "2");
    return true;
  }));
  EXPECT_EQ(ReadFile(path), "[S]\r\nk=2\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 12345u);
  EXPECT_EQ(info.st_gid, 12346u);
}

// A file too long to read, or that is no text, keeps its settings from the game; it is said once
// on stderr.
TEST(IniFile, AnUnreadableFileIsSaidOnceOnStandardError) {
  TempDir dir;
  const std::string path = dir / "long.ini";
  WriteFile(path, "[Options]\r\nScale=2\r\n" + std::string(TIniFile::MaxFileBytes, ';'));
  testing::internal::CaptureStderr();
  EXPECT_EQ(TIniFile(path).ReadString("Options", "Scale", "0"), "0");
  EXPECT_EQ(TIniFile(path).ReadString("Options", "Scale", "0"), "0");
  TIniFile(dir / "missing.ini").ReadString("Options", "Scale", "0");  // no file is no problem
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "velmorta: " + path + " cannot be read: it is longer than " +
                std::to_string(TIniFile::MaxFileBytes) + " bytes; its settings are not used\n");
}

}  // namespace
