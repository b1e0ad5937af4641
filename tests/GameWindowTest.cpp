// The game window's phase machine, its burst loop on a fake clock, the input snapshot and the
// property setters.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/TGameB.h"
#include "platform/fake/FakeBackend.h"
#include "platform/forms/Forms.h"

namespace {

class GameWindowTest : public ::testing::Test {
 protected:
  GameWindowTest() : form(new TForm(nullptr)), gw(new TGW(form)) {
    form->Width = 384;
    form->Height = 437;
    gw->SetParent(form);
    gw->SetScrnWidth(360);
    gw->SetScrnHeight(360);
  }
  ~GameWindowTest() override { delete form; }

  // One event of the frame timer.
  void TimerEvent() { gw->FrameTimer().OnTimer(nullptr); }

  // Assigns every event to record its name; the job events also count frames.
  void RecordEvents(bool with_jobs) {
    auto record = [this](const char* name) {
      return [this, name](TObject* sender) {
        EXPECT_EQ(sender, gw);
        calls.push_back(name);
      };
    };
    gw->On_0_Create = record("create");
    gw->On_1_TitleInit = record("title-init");
    gw->On_3_MainInit = record("main-init");
    gw->On_5_EndingInit = record("ending-init");
    if (with_jobs) {
      gw->On_2_TitleJob = record("title-job");
      gw->On_4_MainJob = record("main-job");
      gw->On_6_EndingJob = record("ending-job");
    }
  }

  ScopedFakeBackend fake;
  TForm* form;
  TGW* gw;
  std::vector<std::string> calls;
};

TEST_F(GameWindowTest, ConstructionSetsTheDocumentedInitialState) {
  TGW fresh(nullptr);
  EXPECT_EQ(fresh.ScrnWidth(), 640);
  EXPECT_EQ(fresh.ScrnHeight(), 480);
  EXPECT_EQ(fresh.DizLevel(), 16);
  EXPECT_EQ(fresh.FrmInt(), 60);
  EXPECT_EQ(fresh.FrameMs(), 16);
  EXPECT_EQ(fresh.Width, 640);
  EXPECT_EQ(fresh.Height, 480);
  EXPECT_EQ(fresh.Phase(), 0);
  EXPECT_FALSE(fresh.Halted());
  EXPECT_FALSE(fresh.SurfaceReady());
  EXPECT_FALSE(fresh.JobEvent());
  EXPECT_EQ(fresh.FrameTimer().Interval(), 1u);
  EXPECT_TRUE(fresh.FrameTimer().Enabled());
  // The declared default of FrmInt differs from its value after construction.
  EXPECT_EQ(TGW::DefaultFrmInt, 120);
}

TEST_F(GameWindowTest, ColourFollowsTheParentUntilSet) {
  form->SetColor(clBlack);
  EXPECT_EQ(gw->color(), clBlack);
  gw->set_color(clWhite);
  form->SetColor(clRed);
  EXPECT_EQ(gw->color(), clWhite);
}

TEST_F(GameWindowTest, AllEventsUnassignedEndInPhaseSevenWithNoJob) {
  TimerEvent();
  EXPECT_EQ(gw->Phase(), 7);
  EXPECT_FALSE(gw->JobEvent());
  EXPECT_FALSE(gw->PhaseChangePending());
  for (int i = 0; i < 3; ++i) TimerEvent();
  EXPECT_EQ(gw->Phase(), 7);
  EXPECT_EQ(gw->FrmInt(), 0);
  EXPECT_EQ(fake->present_count, 0);
}

TEST_F(GameWindowTest, GameAssignmentRunsTitleInitThenTheTitleJob) {
  gw->On_1_TitleInit = [this](TObject*) { calls.push_back("title-init"); };
  gw->On_2_TitleJob = [this](TObject*) {
    calls.push_back("title-job");
    gw->StartEnding();
  };
  gw->On_6_EndingJob = [this](TObject*) { calls.push_back("ending-job"); };

  TimerEvent();  // RunPhase
  EXPECT_EQ(gw->Phase(), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"title-init"}));
  TimerEvent();  // one burst: the title job asks for the ending, which ends the burst
  EXPECT_EQ(calls, (std::vector<std::string>{"title-init", "title-job"}));
  EXPECT_EQ(gw->Phase(), 5);
  EXPECT_TRUE(gw->PhaseChangePending());
  TimerEvent();  // RunPhase passes phase 5 without a call
  EXPECT_EQ(gw->Phase(), 6);
  calls.clear();
  fake->on_tick_query = [this](std::uint32_t now) {
    if (now > 2000) gw->Fatal("stop");
  };
  TimerEvent();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "ending-job");
}

TEST_F(GameWindowTest, InitEventThatChangesPhaseSkipsTheNextInit) {
  RecordEvents(true);
  gw->On_1_TitleInit = [this](TObject*) {
    calls.push_back("title-init");
    gw->StartMain();
  };
  TimerEvent();
  // The increment after the title init applies to 3, so the main init is not called.
  EXPECT_EQ(calls, (std::vector<std::string>{"create", "title-init"}));
  EXPECT_EQ(gw->Phase(), 4);
  gw->On_4_MainJob = [this](TObject*) {
    calls.push_back("main-job");
    gw->Fatal("stop");
  };
  // StartMain left RunPhase as the handler: the next event selects the main job again.
  TimerEvent();
  EXPECT_EQ(gw->Phase(), 4);
  EXPECT_EQ(calls.size(), 2u);
  TimerEvent();
  EXPECT_EQ(calls.back(), "main-job");
}

TEST_F(GameWindowTest, MissingEndingAndDestroyKeepThePreviousJob) {
  int main_frames = 0;
  gw->On_4_MainJob = [&](TObject*) {
    if (++main_frames == 1) gw->StartEnding();
  };
  gw->On_1_TitleInit = [this](TObject*) { gw->StartMain(); };
  TimerEvent();  // straight to the main job, with RunPhase still the handler
  TimerEvent();  // RunPhase again, finding nothing to call
  TimerEvent();  // a burst whose first frame asks for the ending
  TimerEvent();  // RunPhase: 5 -> 6 -> 7, stays in 7
  EXPECT_EQ(gw->Phase(), 7);
  fake->on_tick_query = [&](std::uint32_t now) {
    if (now > 100) gw->Fatal("stop");
  };
  TimerEvent();
  EXPECT_GT(main_frames, 2);
}

TEST_F(GameWindowTest, DestroyEventRunsOnceAndHaltsTheEngine) {
  int destroyed = 0;
  gw->On_7_Destroy = [&](TObject*) { ++destroyed; };
  TimerEvent();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(gw->Phase(), 8);
  EXPECT_TRUE(gw->Halted());
  TimerEvent();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(fake->present_count, 0);
}

TEST_F(GameWindowTest, PhaseChangeFromAJobCompletesTheFrameAndEndsTheBurst) {
  RecordEvents(true);
  gw->On_2_TitleJob = [this](TObject*) {
    calls.push_back("title-job");
    gw->StartMain();
  };
  TimerEvent();
  TimerEvent();
  EXPECT_EQ(fake->present_count, 1);  // the frame was still presented
  EXPECT_EQ(gw->Phase(), 3);
  TimerEvent();  // RunPhase: the main init, then the main job is selected
  EXPECT_EQ(calls.back(), "main-init");
  EXPECT_EQ(gw->Phase(), 4);
  EXPECT_EQ(fake->present_count, 1);
}

TEST_F(GameWindowTest, FullBurstRunsFramesEveryIntervalForTwoSeconds) {
  std::vector<std::uint32_t> frame_ticks;
  gw->On_2_TitleJob = [&](TObject*) { frame_ticks.push_back(fake->now); };
  fake->now = 1000;
  TimerEvent();
  TimerEvent();
  ASSERT_GE(frame_ticks.size(), 2u);
  // Start = 1000 - 16: the first frame follows once the counter passes the start by 16.
  EXPECT_EQ(frame_ticks[0], 1001u);
  for (std::size_t i = 1; i < frame_ticks.size(); ++i) {
    EXPECT_EQ(frame_ticks[i] - frame_ticks[i - 1], 16u) << "frame " << i;
  }
  EXPECT_EQ(frame_ticks.size(), 125u);
  EXPECT_EQ(gw->FrmInt(), 62);
  EXPECT_GT(fake->waits, 0);  // the waits went through the sleeping wait, not a spin
}

TEST_F(GameWindowTest, BacklogIsDroppedNotMadeUp) {
  std::vector<std::uint32_t> frame_ticks;
  gw->On_2_TitleJob = [&](TObject*) {
    frame_ticks.push_back(fake->now);
    if (frame_ticks.size() == 3) fake->now += 100;  // a long frame
    if (frame_ticks.size() == 8) gw->Fatal("stop");
  };
  TimerEvent();
  TimerEvent();
  ASSERT_EQ(frame_ticks.size(), 8u);
  // After the stall the next frame starts at once and the pace resumes at the interval.
  EXPECT_LE(frame_ticks[3] - frame_ticks[2], 100u + 17u);
  for (std::size_t i = 4; i < frame_ticks.size(); ++i) {
    EXPECT_GE(frame_ticks[i] - frame_ticks[i - 1], 16u) << "frame " << i;
  }
}

struct EarlyEnd {
  const char* name;
  std::function<void(FakeBackend&)> arrange;
  std::size_t max_frames;
  std::size_t min_frames;
};

TEST_F(GameWindowTest, BurstEndsEarlyForClicksOutsideAltTabAndHalt) {
  const std::vector<EarlyEnd> cases = {
      {"click left of the form",
       [](FakeBackend& f) {
         f.cursor = {-5, 10};
         f.SetKey(vk::LButton, true);
       },
       1, 1},
      {"right click below the form",
       [](FakeBackend& f) {
         f.cursor = {10, 500};
         f.SetKey(vk::RButton, true);
       },
       1, 1},
      {"click inside does not end it",
       [](FakeBackend& f) {
         f.cursor = {100, 100};
         f.SetKey(vk::LButton, true);
       },
       125, 125},
      {"alt ends within 500 ms", [](FakeBackend& f) { f.SetKey(vk::Menu, true); }, 32, 31},
      {"tab ends within 500 ms", [](FakeBackend& f) { f.SetKey(vk::Tab, true); }, 32, 31},
      {"alt wins over a click outside",
       [](FakeBackend& f) {
         f.cursor = {-5, 10};
         f.SetKey(vk::LButton, true);
         f.SetKey(vk::Menu, true);
       },
       32, 31},
  };
  for (const EarlyEnd& c : cases) {
    ScopedFakeBackend local;
    TForm host(nullptr);
    host.Width = 384;
    host.Height = 437;
    TGW window(&host);
    window.SetParent(&host);
    std::size_t frames = 0;
    window.On_2_TitleJob = [&](TObject*) { ++frames; };
    c.arrange(*local);
    window.FrameTimer().OnTimer(nullptr);
    window.FrameTimer().OnTimer(nullptr);
    EXPECT_LE(frames, c.max_frames) << c.name;
    EXPECT_GE(frames, c.min_frames) << c.name;
    EXPECT_EQ(window.FrmInt(), static_cast<int>(frames / 2)) << c.name;
  }
}

// Alt pressed and released inside one frame's job, so that only the kept press can tell: after
// the burst's first 500 ms it ends the burst on that frame; before, the burst runs its 2 s.
TEST_F(GameWindowTest, AnAltPressShorterThanAFrameEndsTheBurstAfterItsFirst500Ms) {
  struct Case {
    std::uint32_t pressed_after_ms;
    bool ends_there;
  };
  const Case cases[] = {{100, false}, {400, false}, {520, true}, {1500, true}};
  for (const Case& c : cases) {
    const std::uint32_t began = fake->now;
    std::uint32_t pressed_at = 0;
    std::uint32_t last_frame = 0;
    gw->On_2_TitleJob = [&](TObject*) {
      last_frame = fake->now;
      if (!pressed_at && fake->now - began >= c.pressed_after_ms) {
        pressed_at = fake->now;
        fake->SetKey(vk::Menu, true);
        fake->SetKey(vk::Menu, false);
      }
    };
    TimerEvent();  // the first runs RunPhase
    TimerEvent();
    ASSERT_NE(pressed_at, 0u) << c.pressed_after_ms;
    if (c.ends_there) {
      EXPECT_EQ(last_frame, pressed_at) << "pressed after " << c.pressed_after_ms << " ms";
    } else {
      EXPECT_GT(last_frame - began, 1950u) << "pressed after " << c.pressed_after_ms << " ms";
    }
    gw->StartTitle();
  }
}

TEST_F(GameWindowTest, HaltDuringAJobCompletesThatFrameThenStopsForGood) {
  int frames = 0;
  gw->On_2_TitleJob = [&](TObject*) {
    ++frames;
    if (frames == 5) gw->Fatal("stop");
  };
  TimerEvent();
  TimerEvent();
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(fake->present_count, 5);
  EXPECT_EQ(gw->FrmInt(), 2);
  TimerEvent();
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(gw->FrmInt(), 2);  // a halted tick leaves the rate alone
}

TEST_F(GameWindowTest, FatalErrorHaltsBeforeTheWarningBoxOpens) {
  int frames = 0;
  gw->On_2_TitleJob = [&](TObject*) { ++frames; };
  TimerEvent();
  bool halted_while_open = false;
  fake->while_box_open = [&] {
    halted_while_open = gw->Halted();
    TimerEvent();  // timer events keep arriving while the box is open
  };
  gw->Fatal("テスト\r\n          <停止します>");
  EXPECT_TRUE(halted_while_open);
  EXPECT_EQ(frames, 0);
  ASSERT_EQ(fake->boxes.size(), 1u);
  EXPECT_EQ(fake->boxes[0].text, "テスト\r\n          <停止します>");
  EXPECT_EQ(fake->boxes[0].caption, "警告");
  EXPECT_EQ(fake->boxes[0].type, TMsgDlgType::mtWarning);
  EXPECT_EQ(fake->boxes[0].buttons, mbOK);
}

TEST_F(GameWindowTest, PollInputMapsKeysMouseAndHoldCounters) {
  fake->client_origin = {100, 50};
  fake->cursor = {130, 70};
  fake->SetKey(vk::Numpad8, true);
  fake->SetKey(vk::Right, true);
  fake->SetKey(vk::LButton, true);
  gw->PollInput();
  EXPECT_EQ(gw->KeyUp, -1);
  EXPECT_EQ(gw->KeyRight, -1);
  EXPECT_EQ(gw->KeyDown, 0);
  EXPECT_EQ(gw->KeyLeft, 0);
  EXPECT_EQ(gw->MouseLeft, -1);
  EXPECT_EQ(gw->ButtonA, -1);  // takes the left mouse button
  EXPECT_EQ(gw->ButtonB, 0);
  EXPECT_EQ(gw->MouseX, 30);  // relative to the parent's client area
  EXPECT_EQ(gw->MouseY, 20);
  gw->PollInput();
  EXPECT_EQ(gw->HoldUp, 2);
  EXPECT_EQ(gw->HoldRight, 2);
  fake->SetKey(vk::Numpad8, false);
  // A key pressed and released between two queries still counts as down once.
  fake->SetKey('X', true);
  fake->SetKey('X', false);
  gw->PollInput();
  EXPECT_EQ(gw->HoldUp, 0);
  EXPECT_EQ(gw->KeyUp, 0);
  EXPECT_EQ(gw->HoldRight, 3);
  EXPECT_EQ(gw->ButtonB, -1);
  gw->PollInput();
  EXPECT_EQ(gw->ButtonB, 0);
}

TEST_F(GameWindowTest, AKeyHeldAcrossSnapshotsIsDownInEachAndUpOnceReleased) {
  fake->SetKey(vk::Left, true);
  for (int i = 1; i <= 3; ++i) {
    gw->PollInput();
    EXPECT_EQ(gw->KeyLeft, -1) << "snapshot " << i;
    EXPECT_EQ(gw->HoldLeft, i);
  }
  // The press was reported by the first query; the release shows at once.
  fake->SetKey(vk::Left, false);
  gw->PollInput();
  EXPECT_EQ(gw->KeyLeft, 0);
  EXPECT_EQ(gw->HoldLeft, 0);
  // Pressed again and released before the next snapshot: one more frame down.
  fake->SetKey(vk::Left, true);
  fake->SetKey(vk::Left, false);
  gw->PollInput();
  EXPECT_EQ(gw->KeyLeft, -1);
  EXPECT_EQ(gw->HoldLeft, 1);
  gw->PollInput();
  EXPECT_EQ(gw->KeyLeft, 0);
}

TEST_F(GameWindowTest, SnapshotKeyTable) {
  struct Case {
    int key;
    int TGW::*flag;
  };
  const Case cases[] = {
      {vk::Up, &TGW::KeyUp},          {vk::Numpad2, &TGW::KeyDown}, {vk::Down, &TGW::KeyDown},
      {vk::Numpad4, &TGW::KeyLeft},   {vk::Left, &TGW::KeyLeft},    {vk::Numpad6, &TGW::KeyRight},
      {vk::Shift, &TGW::ButtonA},     {'Z', &TGW::ButtonA},         {vk::Space, &TGW::ButtonA},
      {vk::Control, &TGW::ButtonB},   {vk::Return, &TGW::ButtonB},  {vk::RButton, &TGW::ButtonB},
      {vk::RButton, &TGW::MouseRight}};
  for (const Case& c : cases) {
    fake->SetKey(c.key, true);
    gw->PollInput();
    EXPECT_EQ(gw->*c.flag, -1) << "key " << c.key;
    fake->SetKey(c.key, false);
    gw->PollInput();
    EXPECT_EQ(gw->*c.flag, 0) << "key " << c.key;
  }
}

TEST_F(GameWindowTest, FrmIntSetterRule) {
  const struct {
    int value;
    int frame_ms;
    int rate;
  } cases[] = {{60, 16, 60},  {120, 8, 120}, {50, 19, 50},   {1, 980, 1}, {981, 0, 981},
               {999, 0, 999}, {0, 0, 999},   {1000, 0, 999}, {-5, 0, 999}};
  for (const auto& c : cases) {
    gw->SetFrmInt(c.value);
    EXPECT_EQ(gw->FrameMs(), c.frame_ms) << c.value;
    EXPECT_EQ(gw->FrmInt(), c.rate) << c.value;
  }
}

TEST_F(GameWindowTest, ScreenWidthRoundsUpToAMultipleOf4AcrossTheWholeIntegerRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const struct {
    int value, stored;
  } cases[] = {{361, 364},
               {364, 364},
               {0, 0},
               {-1, 0},
               {-5, -4},
               {kMin, kMin},
               {kMin + 1, kMin + 4},
               {kMax - 4, kMax - 3},
               {kMax - 3, kMax - 3},
               {kMax - 2, kMax - 3},
               {kMax, kMax - 3}};
  for (const auto& c : cases) {
    TGW window(nullptr);
    window.SetScrnWidth(c.value);
    EXPECT_EQ(window.ScrnWidth(), c.stored) << c.value;
  }
}

TEST_F(GameWindowTest, ScreenSizeSettersRoundAndNeverGrowTheBuiltFrame) {
  TGW window(nullptr);
  window.SetScrnWidth(361);
  EXPECT_EQ(window.ScrnWidth(), 364);
  window.SetScrnWidth(360);
  window.SetScrnHeight(361);
  EXPECT_EQ(window.ScrnHeight(), 361);
  window.SetScrnHeight(360);
  window.EnsureSurface();
  window.SetScrnWidth(400);
  EXPECT_EQ(window.ScrnWidth(), 360);
  window.SetScrnHeight(400);
  EXPECT_EQ(window.ScrnHeight(), 360);
  window.SetScrnWidth(200);
  EXPECT_EQ(window.ScrnWidth(), 200);
  window.SetScrnHeight(100);
  EXPECT_EQ(window.ScrnHeight(), 100);
  window.SetScrnWidth(360);
  EXPECT_EQ(window.ScrnWidth(), 360);  // back up to the built size is allowed
  EXPECT_EQ(window.OffscreenFrame().Width(), 360);
  EXPECT_EQ(window.OffscreenFrame().Height(), 360);
}

}  // namespace
