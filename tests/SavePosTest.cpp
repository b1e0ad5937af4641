/*
 * Runs TSavePosIni against real INI files and a fake window backend. The saver reads a form's
 * placement from the "Form1.Bounds" record while the form finishes its creation, and writes it
 * back when the form's window is destroyed; tests of saving therefore delete the form before they
 * look at the file. The record holds nine numbers: the state (0 normal, 1 minimized, 2 maximized),
 * the minimized position, the maximized position, and the left, top, right and bottom edges of the
 * normal rectangle. The tests set or inspect the backend's placements, which are kept by form, and
 * the callback given to SavedForm can change the form just before the record is read.
 */
#include "components/SavePos.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/fake/FakeBackend.h"
#include "platform/files/IniFiles.h"
#include "tests/TempDir.h"

namespace {

// Held as edges, like the end of the record, so a form that was never moved is saved as
// 100,50,484,487.
constexpr TRect kDesigned{100, 50, 484, 487};  // 384 × 437

// A form laid out like the game's main form, with its position saver last.
class SavedForm : public TForm {
 public:
  // Sets up the whole form before FinishCreate, because the saver restores from there: the name is
  // part of the record's key, and the bounds are what a missing or damaged field falls back on.
  // The callback runs in between and finds Saver already set.
  SavedForm(TComponent* owner, const std::string& ini,
            const std::function<void(SavedForm&)>& before_load = {})
      : TForm(owner) {
    Name = "Form1";
    Left = kDesigned.Left;
    Top = kDesigned.Top;
    Width = kDesigned.Width();
    Height = kDesigned.Height();
    // The form is the owner, so the saver goes when the form is deleted and no test deletes it.
    Saver = new TSavePosIni(this);
    Saver->Name = "SavePosIni1";
    Saver->SetIniFileName(ini);
    // An empty std::function throws when it is called, so the default has to be tested for first.
    if (before_load) before_load(*this);
    FinishCreate();
  }
  TSavePosIni* Saver;
};

// The fixture's members outlive the forms made inside a test body. A form that ends with the body
// can still save its record into the folder and reach the fake windows.
class SavePos : public ::testing::Test {
 protected:
  std::string Ini() const { return dir / "velmorta.ini"; }
  // Writes under the key that a form named Form1 uses, through the same INI class that SavedRecord
  // reads with.
  void SaveRecord(const std::string& record) {
    TIniFile(Ini()).WriteString("Bounds", "Form1.Bounds", record);
  }
  std::string SavedRecord() const {
    // The "-" stands for no record at all and cannot be mistaken for a saved one.
    return TIniFile(Ini()).ReadString("Bounds", "Form1.Bounds", "-");
  }
  // The placement the form's window got, or none when nothing was applied.
  const WindowPlacement* Applied(const TForm* form) {
    // Looks the form up with find, because operator[] would add an empty placement and make it
    // seem that one had been applied.
    auto it = fake->placements.find(form);
    return it == fake->placements.end() ? nullptr : &it->second;
  }

  ScopedFakeBackend fake;
  TempDir dir;
};

TEST_F(SavePos, FirstRunRestoresNothingAndCreatesTheFileAtExit) {
  auto* form = new SavedForm(nullptr, Ini());
  EXPECT_EQ(Applied(form), nullptr);
  EXPECT_EQ(form->WindowState(), TWindowState::wsNormal);
  EXPECT_FALSE(std::filesystem::exists(Ini()));
  delete form;
  // With no placement known, the state is 0, both positions are -1,-1, and the rectangle is the
  // designed one. Lines end in CR LF.
  EXPECT_EQ(ReadFile(Ini()), "[Bounds]\r\nForm1.Bounds=0,-1,-1,-1,-1,100,50,484,487\r\n");
}

TEST_F(SavePos, SavesTheStateAndThePlacementWhenTheWindowIsDestroyed) {
  struct Case {
    int show_cmd;
    bool iconic;
    const char* record;
  };
  const Case cases[] = {
      {SW_SHOWNORMAL, false, "0,-1,-1,-1,-1,372,171,756,608"},
      {SW_SHOWMAXIMIZED, false, "2,-1,-1,-1,-1,372,171,756,608"},
      {SW_SHOWMINIMIZED, true, "1,-1,-1,-1,-1,372,171,756,608"},
      // Minimized from maximized: minimized wins.
      {SW_SHOWMAXIMIZED, true, "1,-1,-1,-1,-1,372,171,756,608"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // From the second case on, the form first restores the record left by the case before. The
    // placement set afterwards replaces that, so the save depends on the present case alone.
    auto* form = new SavedForm(nullptr, Ini());
    WindowPlacement p;
    p.showCmd = c.show_cmd;
    p.rcNormalPosition = TRect{372, 171, 756, 608};
    fake->placements[form] = p;
    // Being minimized is asked of the window apart from showCmd, which is why the last case can
    // have both.
    fake->iconic[form] = c.iconic;
    delete form;
    EXPECT_EQ(SavedRecord(), c.record);
  }
  // Every field, in its place.
  auto* form = new SavedForm(nullptr, Ini());
  WindowPlacement p;
  // The eight numbers all differ, so two swapped fields would change the record.
  p.ptMinPosition = TPoint{-32000, -31999};
  p.ptMaxPosition = TPoint{-8, -7};
  p.rcNormalPosition = TRect{1, 2, 3, 4};
  fake->placements[form] = p;
  delete form;
  EXPECT_EQ(SavedRecord(), "0,-32000,-31999,-8,-7,1,2,3,4");
}

TEST_F(SavePos, RestoresAMaximizedWindowHiddenUntilTheFormShowsIt) {
  SaveRecord("2,-1,-1,-8,-8,372,171,756,608");
  SavedForm form(nullptr, Ini());
  EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
  const WindowPlacement* p = Applied(&form);
  ASSERT_NE(p, nullptr);
  // Windows heeds the minimized position in a placement only when this flag is set.
  EXPECT_EQ(p->flags, WPF_SETMINPOSITION);
  // The placement must not bring the window up during creation. The maximized state waits in
  // WindowState until the form is shown.
  EXPECT_EQ(p->showCmd, SW_HIDE);
  EXPECT_EQ(p->ptMinPosition, (TPoint{-1, -1}));
  EXPECT_EQ(p->ptMaxPosition, (TPoint{-8, -8}));
  EXPECT_EQ(p->rcNormalPosition, (TRect{372, 171, 756, 608}));
}

TEST_F(SavePos, AMinimizedWindowReopensMinimizedOnlyWithResumeIconic) {
  struct Case {
    TWindowState designed;
    bool resume_iconic;
    TWindowState expected;
  };
  // Without ResumeIconic a record of a minimized window leaves the designed state as it is, so a
  // form designed maximized opens maximized.
  const Case cases[] = {
      {TWindowState::wsNormal, false, TWindowState::wsNormal},
      {TWindowState::wsMaximized, false, TWindowState::wsMaximized},
      {TWindowState::wsNormal, true, TWindowState::wsMinimized},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resume_iconic);
    SaveRecord("1,-32000,-32000,-1,-1,372,171,756,608");
    // Both settings must be in place before the record is read, hence the callback.
    SavedForm form(nullptr, Ini(), [&](SavedForm& f) {
      f.SetWindowState(c.designed);
      f.Saver->ResumeIconic = c.resume_iconic;
    });
    EXPECT_EQ(form.WindowState(), c.expected);
    ASSERT_NE(Applied(&form), nullptr);
    // Only the state depends on ResumeIconic; the rectangle and the minimized position are
    // restored in each case.
    EXPECT_EQ(Applied(&form)->rcNormalPosition, (TRect{372, 171, 756, 608}));
    EXPECT_EQ(Applied(&form)->ptMinPosition, (TPoint{-32000, -32000}));
  }
}

TEST_F(SavePos, ReadsTheRecordByTheCommaRules) {
  // Different spellings of one record: fields may be quoted one by one, blanks may part them or
  // surround the commas, and a plus sign is allowed.
  const char* records[] = {
      "2,-1,-1,-8,-8,372,171,756,608",
      "2,\"-1\",\"-1\",\"-8\",\"-8\",\"372\",\"171\",\"756\",\"608\"",
      // The INI reader takes the quotes around the whole value away.
      "\"2,-1,-1,-8,-8,372,171,756,608\"",
      "'2,-1,-1,-8,-8,372,171,756,608'",
      "2 -1 -1 -8 -8 372 171 756 608",
      " 2 , -1 ,-1, -8,-8 ,372,171,756,608 ",
      "+2,-1,-1,-8,-8,372,171,756,608",
  };
  for (const char* record : records) {
    SCOPED_TRACE(record);
    SaveRecord(record);
    SavedForm form(nullptr, Ini());
    // The form is designed normal, so a maximized one shows that the record was really read.
    EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
    ASSERT_NE(Applied(&form), nullptr);
    EXPECT_EQ(Applied(&form)->ptMaxPosition, (TPoint{-8, -8}));
    EXPECT_EQ(Applied(&form)->rcNormalPosition, (TRect{372, 171, 756, 608}));
  }
}

TEST_F(SavePos, ARecordWithoutExactlyNineFieldsIsIgnored) {
  // A comma at the end opens a tenth, empty field. Quotes around the whole value are gone before
  // the fields are counted, so the fourth record has eight fields, not one.
  const char* records[] = {
      "2,-1,-1,-8,-8,372,171,756",
      "2,-1,-1,-8,-8,372,171,756,608,0",
      "2,-1,-1,-8,-8,372,171,756,608,",
      "\"2,-1,-1,-8,-8,372,171,756\"",
      "",
  };
  for (const char* record : records) {
    SCOPED_TRACE(record);
    SaveRecord(record);
    SavedForm form(nullptr, Ini());
    EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
    // A wrong count drops the whole record; the fields that could be read are not used either.
    EXPECT_EQ(Applied(&form), nullptr);
  }
}

TEST_F(SavePos, AFieldThatIsNoIntegerKeepsItsValue) {
  struct Case {
    const char* record;
    TWindowState state;
    TRect normal;
  };
  // A bad field is passed over by itself and the others still count. A bad top leaves 50, and the
  // bottom stays 608 instead of moving with it; 99999999999 is bad because it does not fit 32
  // bits. As a state, 258 - 256 = 2 means maximized, while -1 has the low eight bits 255 and is
  // none of the three.
  const Case cases[] = {
      // The top of the restored rectangle stays as designed.
      {"2,-1,-1,-8,-8,372,x,756,608", TWindowState::wsMaximized, {372, 50, 756, 608}},
      {"2,-1,-1,-8,-8,372,,756,608", TWindowState::wsMaximized, {372, 50, 756, 608}},
      {"2,-1,-1,-8,-8,372,17.5,756,608", TWindowState::wsMaximized, {372, 50, 756, 608}},
      {"2,-1,-1,-8,-8,372,99999999999,756,608", TWindowState::wsMaximized, {372, 50, 756, 608}},
      // The state stays the form's own.
      {"max,-1,-1,-8,-8,372,171,756,608", TWindowState::wsNormal, {372, 171, 756, 608}},
      // Only the low eight bits count, and only as one of the three states.
      {"258,-1,-1,-8,-8,372,171,756,608", TWindowState::wsMaximized, {372, 171, 756, 608}},
      {"7,-1,-1,-8,-8,372,171,756,608", TWindowState::wsNormal, {372, 171, 756, 608}},
      {"-1,-1,-1,-8,-8,372,171,756,608", TWindowState::wsNormal, {372, 171, 756, 608}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    SaveRecord(c.record);
    SavedForm form(nullptr, Ini());
    EXPECT_EQ(form.WindowState(), c.state);
    ASSERT_NE(Applied(&form), nullptr);
    EXPECT_EQ(Applied(&form)->ptMaxPosition, (TPoint{-8, -8}));
    EXPECT_EQ(Applied(&form)->rcNormalPosition, c.normal);
  }
}

TEST_F(SavePos, AWindowOffEveryScreenIsBroughtBack) {
  // The screen's usable area must be set before a form is made, as the rectangle is fitted to it
  // during the restore.
  fake->work_area = TRect{0, 0, 1920, 1080};
  struct Case {
    const char* record;
    TRect normal;
  };
  // A rectangle that overlaps the screen and fits it stays, even with a negative top. One wholly
  // outside moves to the nearest edge with its size kept: a width of 384 gives the left edge 1920
  // - 384 = 1536, and a height of 437 gives the top 1080 - 437 = 643. A side without a positive
  // length takes the designed one first, so 500,500,100,100 becomes 384 by 437 and ends at
  // 884,937. The width from -2147483648 to 2147483647 does not fit 32 bits, yet must come out as
  // too wide.
  const Case cases[] = {
      // Partly visible and fitting: where it was left.
      {"0,-1,-1,-1,-1,1800,-100,2184,337", {1800, -100, 2184, 337}},
      // On a screen unplugged since: inside the work area, as near as it gets.
      {"0,-1,-1,-1,-1,3000,171,3384,608", {1536, 171, 1920, 608}},
      {"0,-1,-1,-1,-1,-2000,-900,-1616,-463", {0, 0, 384, 437}},
      {"0,-1,-1,-1,-1,372,1080,756,1517", {372, 643, 756, 1080}},
      // Larger than the screen: shrunk to it.
      {"0,-1,-1,-1,-1,-10,-10,2490,1490", {0, 0, 1920, 1080}},
      // Damaged: coordinates beyond any screen, no size.
      {"0,-1,-1,-1,-1,-2147483648,0,2147483647,400", {0, 0, 1920, 400}},
      {"0,-1,-1,-1,-1,500,500,100,100", {500, 500, 884, 937}},
      {"0,-1,-1,-1,-1,40000,0,0,400", {1536, 0, 1920, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    SaveRecord(c.record);
    SavedForm form(nullptr, Ini());
    ASSERT_NE(Applied(&form), nullptr);
    EXPECT_EQ(Applied(&form)->rcNormalPosition, c.normal);
  }
}

// A saved file as it may be found, the window's placement before the restore as a platform
// gives it for a window not shown yet (the client area's size: the frame is not known), and
// what is restored and then saved again at exit.
TEST_F(SavePos, RestoreCases) {
  // The cases restore inside this area, so fitting to the screen changes none of them.
  fake->work_area = TRect{0, 0, 1920, 1080};
  // It is 25 lower than the designed 437. An empty rectangle at 100,100 must end at 100 + 437 =
  // 537; an end at 512 would mean that the size came from this placement.
  const TRect client_sized{100, 50, 484, 462};  // 384 × 412
  struct Case {
    const char* name;
    std::string file;
    TWindowState state;
    TPoint min, max;
    TRect normal;
  };
  // Width and height are judged apart: in the case without a width, 300 becomes 300 + 384 = 684 at
  // the right, while 171 to 608 stays as it was read.
  const Case cases[] = {
      {"a record as saved",
       "[Bounds]\nForm1.Bounds=0,-1,-1,-1,-1,372,171,756,608\n",
       TWindowState::wsNormal,
       {-1, -1},
       {-1, -1},
       {372, 171, 756, 608}},
      {"an empty normal rectangle takes the designed outer size",
       "[Bounds]\nForm1.Bounds=0,-1,-1,-1,-1,100,100,100,100\n",
       TWindowState::wsNormal,
       {-1, -1},
       {-1, -1},
       {100, 100, 484, 537}},
      {"no width only",
       "[Bounds]\nForm1.Bounds=2,-1,-1,-1,-1,300,171,300,608\n",
       TWindowState::wsMaximized,
       {-1, -1},
       {-1, -1},
       {300, 171, 684, 608}},
      {"the minimized and maximized positions stay as read",
       "[Bounds]\nForm1.Bounds=0,-32000,-32000,-8,-8,372,171,756,608\n",
       TWindowState::wsNormal,
       {-32000, -32000},
       {-8, -8},
       {372, 171, 756, 608}},
      {"a value in double quotes",
       "[Bounds]\nForm1.Bounds=\"2,5,6,7,8,372,171,756,608\"\n",
       TWindowState::wsMaximized,
       {5, 6},
       {7, 8},
       {372, 171, 756, 608}},
      {"a file with a byte-order mark",
       "\xEF\xBB\xBF[Bounds]\r\nForm1.Bounds=2,-1,-1,-1,-1,372,171,756,608\r\n",
       TWindowState::wsMaximized,
       {-1, -1},
       {-1, -1},
       {372, 171, 756, 608}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Ini(), c.file);
    // The placement is put in before the record is read, as a window not shown yet would already
    // have one.
    auto* form = new SavedForm(nullptr, Ini(), [&](SavedForm& f) {
      WindowPlacement before;
      before.rcNormalPosition = client_sized;
      fake->placements[&f] = before;
    });
    EXPECT_EQ(form->WindowState(), c.state);
    const WindowPlacement* applied = Applied(form);
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->ptMinPosition, c.min);
    EXPECT_EQ(applied->ptMaxPosition, c.max);
    EXPECT_EQ(applied->rcNormalPosition, c.normal);
    // Saved again as restored, in the one section.
    fake->placements[form].showCmd = c.state == TWindowState::wsMaximized ? SW_SHOWMAXIMIZED : 1;
    delete form;
    char record[128];
    // The expected record is built from the values just checked, with 2 for maximized and 0 for
    // normal, so a restored form must save what it was given.
    std::snprintf(record, sizeof record, "%d,%d,%d,%d,%d,%d,%d,%d,%d",
                  c.state == TWindowState::wsMaximized ? 2 : 0, c.min.x, c.min.y, c.max.x, c.max.y,
                  c.normal.Left, c.normal.Top, c.normal.Right, c.normal.Bottom);
    EXPECT_EQ(SavedRecord(), record);
    const std::string saved = ReadFile(Ini());
    // The first and the last match are the same place only if the section occurs once. A
    // byte-order mark taken for part of the section's name would show as a second one.
    EXPECT_EQ(saved.find("[Bounds]"), saved.rfind("[Bounds]")) << saved;
  }
}

// Counts what passes through the saver's window procedure.
class CountingSaver : public TSavePosIni {
 public:
  using TSavePosIni::TSavePosIni;
  int messages = 0;

 protected:
  // Counts first and then hands the message to the saver's own procedure, so the saver works as
  // usual while being watched.
  void WndProc(TMessage& Message) override {
    ++messages;
    TSavePosIni::WndProc(Message);
  }
};

// A form that records the messages reaching its own procedure.
class ProbedForm : public TForm {
 public:
  // Like SavedForm, it sets everything before FinishCreate, since SaveBounds decides whether the
  // record is read at all.
  ProbedForm(TComponent* owner, const std::string& ini, bool save_bounds) : TForm(owner) {
    Name = "Form1";
    Width = 384;
    Height = 437;
    Saver = new CountingSaver(this);
    Saver->SetIniFileName(ini);
    Saver->SaveBounds = save_bounds;
    FinishCreate();
  }
  // Stands at the end of the message's way, beyond the saver's hook. The unusual answer 77 for
  // WM_SIZE lets a test see that the hook returns the form's result unchanged.
  std::intptr_t DefaultWndProc(unsigned msg, std::uintptr_t, std::intptr_t) override {
    ++reached;
    return msg == WM_SIZE ? 77 : 0;
  }
  CountingSaver* Saver;
  int reached = 0;
};

TEST_F(SavePos, WithoutSaveBoundsNothingIsReadOrWrittenButTheHookStays) {
  // A record that would maximize the form, so reading it by mistake could not go unnoticed.
  SaveRecord("2,-1,-1,-8,-8,372,171,756,608");
  const std::string before = ReadFile(Ini());
  auto* form = new ProbedForm(nullptr, Ini(), false);
  EXPECT_EQ(form->WindowState(), TWindowState::wsNormal);
  EXPECT_EQ(Applied(form), nullptr);
  EXPECT_EQ(SendMessage(form, WM_SIZE, 0, 0), 77);
  // One message sent counts once at the saver and once at the form: it passes through the hook and
  // is neither swallowed nor repeated.
  EXPECT_EQ(form->Saver->messages, 1);
  EXPECT_EQ(form->reached, 1);
  delete form;
  EXPECT_EQ(ReadFile(Ini()), before);

  // Nor is a missing file created.
  std::filesystem::remove(Ini());
  // Creating and deleting the form at once covers both the restore and the save.
  delete new ProbedForm(nullptr, Ini(), false);
  EXPECT_FALSE(std::filesystem::exists(Ini()));
}

TEST_F(SavePos, TheDestroyMessageGoesOnAfterTheSave) {
  bool written_first = false;
  // No file exists yet, so its presence at the destroy message can only come from the save made by
  // this form.
  auto* form = new SavedForm(nullptr, Ini(), [&](SavedForm& f) {
    // Below the hook, as the form's own handling of the destroy message is.
    SetWindowProc(
        &f, [&, old = f.WindowProc](HWND w, unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
          if (msg == WM_DESTROY) written_first = std::filesystem::exists(Ini());
          return CallWindowProc(old, w, msg, wp, lp);
        });
  });
  delete form;
  EXPECT_TRUE(written_first);
}

TEST_F(SavePos, AFileThatCannotBeWrittenIsReportedAndTheProgramGoesOn) {
  // The folder "missing" is never made, so the file cannot be created.
  const std::string ini = dir / "missing/velmorta.ini";
  TApplication application;
  bool destroy_passed_on = false;
  auto* form = new SavedForm(&application, ini, [&](SavedForm& f) {
    // Below the hook, as the form's own handling of the destroy message would be.
    SetWindowProc(&f, [&](HWND, unsigned msg, std::uintptr_t, std::intptr_t) -> std::intptr_t {
      if (msg == WM_DESTROY) destroy_passed_on = true;
      return 0;
    });
  });
  // The failed save happens in here. It must end in a message box, as an exception would break off
  // the form's destruction.
  delete form;
  ASSERT_EQ(fake->boxes.size(), 1u);
  // The text names the file and, after a CR LF, the reason.
  EXPECT_EQ(fake->boxes[0].text, ini + " に書き込めません\r\nファイルが見つかりません。");
  EXPECT_EQ(fake->boxes[0].type, TMsgDlgType::mtError);
  EXPECT_TRUE(destroy_passed_on);
  // The window is gone in spite of the failed save.
  EXPECT_TRUE(fake->windows.empty());
}

TEST_F(SavePos, AnOwnerThatIsNoFormIsAnInvalidCast) {
  TComponent owner(nullptr);
  // Holds back the owner's loaded step until EndLoading, which leaves time to name the saver and
  // give it its file.
  owner.BeginLoading();
  auto* saver = new TSavePosIni(&owner);
  saver->Name = "SavePosIni1";
  saver->SetIniFileName(Ini());
  // A try block instead of EXPECT_THROW, because the message is examined too: it must name the
  // component at fault.
  try {
    owner.EndLoading();
    ADD_FAILURE() << "no exception";
  } catch (const EInvalidCast& e) {
    EXPECT_NE(std::string(e.what()).find("SavePosIni1"), std::string::npos);
  }
  // Called directly, both ways fail like the loading does, and neither leaves a file behind.
  EXPECT_THROW(saver->SavePosition(), EInvalidCast);
  EXPECT_THROW(saver->RestorePosition(), EInvalidCast);
  EXPECT_FALSE(std::filesystem::exists(Ini()));
}

// Has a suite name of its own because GoogleTest does not let TEST and TEST_F share one, and
// SavePos is the fixture's.
TEST(SavePosIni, TheFileLiesBesideTheExecutableAndBearsItsName) {
  TSavePosIni saver(nullptr);
  // Resolves the link that Linux keeps to the running program, so the expected path does not
  // depend on how the tests were started.
  const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe");
  EXPECT_EQ(std::filesystem::path(saver.IniFileName()),
            exe.parent_path() / (exe.stem().string() + ".ini"));
}

// Centring the first showing is the window system's part; it gets the restored size and state.
TEST_F(SavePos, TheRestoredSizeAndStateReachTheFirstShowing) {
  fake->work_area = TRect{0, 0, 1920, 1080};
  SaveRecord("2,-1,-1,-8,-8,372,171,756,608");
  // Centring is asked for before the record is read, so the restore has to hold its own against
  // it.
  SavedForm form(nullptr, Ini(), [](SavedForm& f) { f.Position = TPosition::poScreenCenter; });
  form.Show();
  EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
  ASSERT_NE(Applied(&form), nullptr);
  // Looked at after Show, so the first showing must not have put the designed bounds back.
  EXPECT_EQ(Applied(&form)->rcNormalPosition, (TRect{372, 171, 756, 608}));
  EXPECT_EQ(Applied(&form)->ptMaxPosition, (TPoint{-8, -8}));
}

}  // namespace
