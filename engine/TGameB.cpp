#include "engine/TGameB.h"

#include <algorithm>
#include <limits>

#include "engine/TSPRT.h"
#include "engine/TfoBG.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/services/Clock.h"
#include "platform/services/Input.h"

TGW::TGW(TComponent* AOwner) : TCustomControl(AOwner) {
  Halted = false;
  CharLoader = std::make_unique<TSPRT>();
  BGImage = std::make_unique<TfoBG>();

  FrameTimer = new TTimer(this);
  FrameTimer->SetInterval(1);
  UseHandler(&TGW::RunPhase);
  SetTimerEnabled(true);

  Width = 640;
  Height = 480;
  ParentColor = true;
  Phase = 0;
}

TGW::~TGW() {
  Halted = true;
  FrameTimer->SetEnabled(false);
  delete FrameTimer;
  FrameTimer = nullptr;
}

void TGW::SetScrnWidth(int value) {
  // Rounded up in a wider type; the few widths whose multiple of 4 lies beyond the integer range
  // keep the largest one within it.
  constexpr long long kLargest = std::numeric_limits<int>::max() & ~3;
  const int rounded =
      static_cast<int>(std::min((static_cast<long long>(value) + 3) & ~3LL, kLargest));
  if (Designing() || !SurfaceReady || rounded <= ClipRight) scrn_width_ = rounded;
}

void TGW::SetScrnHeight(int value) {
  if (Designing() || !SurfaceReady || value <= ClipBottom) scrn_height_ = value;
}

void TGW::SetFrmInt(int value) {
  if (value < 1 || value > 999) return;
  FrameMs = 980 / value;
  FrameRate = value;
}

void TGW::SetTimerEnabled(bool enabled) {
  FrameTimer->SetEnabled(enabled && !Designing());
}

void TGW::UseHandler(void (TGW::*handler)()) {
  FrameTimer->OnTimer = [this, handler](TObject*) { (this->*handler)(); };
}

void TGW::ChangePhase(int phase) {
  Phase = phase;
  PhaseChangePending = true;
  UseHandler(&TGW::RunPhase);
}

void TGW::Fatal(const std::string& text) {
  // Timer events keep arriving while the box is open; they must find the engine halted.
  Halted = true;
  ShowWarning(text);
}

void TGW::RunPhase() {
  FrameTimer->SetEnabled(false);
  UseHandler(&TGW::FrameTick);

  // Each check sees the value Phase has at that moment, so one call can pass several phases;
  // the increment after an event applies to the value the event left.
  auto call = [this](const TNotifyEvent& event) {
    if (event) event(this);
  };
  if (Phase == 0) {
    call(On_0_Create);
    ++Phase;
  }
  if (Phase == 1) {
    call(On_1_TitleInit);
    ++Phase;
  }
  if (Phase == 2 && !On_2_TitleJob) ++Phase;
  if (Phase == 3) {
    call(On_3_MainInit);
    ++Phase;
  }
  if (Phase == 4 && !On_4_MainJob) ++Phase;
  if (Phase == 5) {
    call(On_5_EndingInit);
    ++Phase;
  }
  if (Phase == 6 && !On_6_EndingJob) ++Phase;
  if (Phase == 7 && On_7_Destroy) {
    On_7_Destroy(this);
    ++Phase;
    Halted = true;
  }

  if (Phase == 2 && On_2_TitleJob) JobEvent = On_2_TitleJob;
  if (Phase == 4 && On_4_MainJob) JobEvent = On_4_MainJob;
  if (Phase == 6 && On_6_EndingJob) JobEvent = On_6_EndingJob;

  PhaseChangePending = false;
  SetTimerEnabled(true);
}

namespace {
// Signed distance on the wrapping millisecond counter.
int Since(std::uint32_t later, std::uint32_t earlier) {
  return static_cast<std::int32_t>(later - earlier);
}
}  // namespace

void TGW::FrameTick() {
  if (Halted) return;
  if (!JobEvent) {
    FrameRate = 0;
    return;
  }
  ClockService& clock = TheClock();
  InputService& input = TheInput();
  const std::uint32_t start = clock.TickCount() - static_cast<std::uint32_t>(FrameMs);
  std::uint32_t last = start;
  int frames = 0;
  for (;;) {
    // The next frame falls FrameMs after the last; sleep until the counter passes it.
    clock.WaitUntilTick(last + static_cast<std::uint32_t>(FrameMs) + 1);
    last += static_cast<std::uint32_t>(FrameMs);
    const std::uint32_t now = clock.TickCount();
    if (Since(now, last) > FrameMs) last = now;  // a backlog is dropped, not made up

    PollInput();
    // A copy: a nested loop inside the handler (a warning box) may select another job.
    const TNotifyEvent job = JobEvent;
    job(this);
    EnsureSurface();
    PresentFrame();
    DrawBG();
    ++frames;
    DrawObjects();

    int budget = 2000;
    const TWinControl* parent = Parent();
    const int parent_width = parent ? parent->Width : 0;
    const int parent_height = parent ? parent->Height : 0;
    const bool mouse_outside =
        MouseX < 0 || MouseX > parent_width || MouseY < 0 || MouseY > parent_height;
    if (mouse_outside && (MouseLeft != 0 || MouseRight != 0)) budget = 0;
    if (input.AsyncKeyState(vk::Menu) != 0 || input.AsyncKeyState(vk::Tab) != 0) budget = 500;

    if (Since(clock.TickCount(), start) > budget || Halted || PhaseChangePending ||
        TheWindows().EndAsked()) {
      break;
    }
  }
  FrameRate = frames / 2;
}

void TGW::PollInput() {
  InputService& input = TheInput();
  TPoint cursor = input.CursorPos();
  if (TForm* form = Parent() ? Parent()->ParentForm() : nullptr) {
    cursor = input.ScreenToClient(*form, cursor);
  }
  MouseX = cursor.x;
  MouseY = cursor.y;

  auto down = [&](std::initializer_list<int> keys) {
    int flag = 0;
    for (int key : keys) {
      if (input.AsyncKeyState(key) != 0) flag = -1;
    }
    return flag;
  };
  KeyUp = down({vk::Numpad8, vk::Up});
  KeyDown = down({vk::Numpad2, vk::Down});
  KeyLeft = down({vk::Numpad4, vk::Left});
  KeyRight = down({vk::Numpad6, vk::Right});
  MouseLeft = down({vk::LButton});
  MouseRight = down({vk::RButton});
  ButtonA = down({vk::Shift, 'Z', vk::Space}) | MouseLeft;
  ButtonB = down({vk::Control, 'X', vk::Return}) | MouseRight;

  auto hold = [](int flag, int& counter) { counter = flag ? counter + 1 : 0; };
  hold(KeyUp, HoldUp);
  hold(KeyDown, HoldDown);
  hold(KeyLeft, HoldLeft);
  hold(KeyRight, HoldRight);
}
