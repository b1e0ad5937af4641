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
  halted_ = false;
  char_loader_ = std::make_unique<TSPRT>();
  bg_image_ = std::make_unique<TfoBG>();

  frame_timer_ = new TTimer(this);
  frame_timer_->SetInterval(1);
  UseHandler(&TGW::RunPhase);
  SetTimerEnabled(true);

  Width = 640;
  Height = 480;
  ParentColor = true;
  phase_ = 0;
}

TGW::~TGW() {
  halted_ = true;
  frame_timer_->SetEnabled(false);
  delete frame_timer_;
  frame_timer_ = nullptr;
}

void TGW::SetScrnWidth(int value) {
  // Rounded up in a wider type; the few widths whose multiple of 4 lies beyond the integer range
  // keep the largest one within it.
  constexpr long long kLargest = std::numeric_limits<int>::max() & ~3;
  const int rounded =
      static_cast<int>(std::min((static_cast<long long>(value) + 3) & ~3LL, kLargest));
  if (Designing() || !surface_ready_ || rounded <= frame_.Width()) scrn_width_ = rounded;
}

void TGW::SetScrnHeight(int value) {
  if (Designing() || !surface_ready_ || value <= frame_.Height()) scrn_height_ = value;
}

void TGW::SetFrmInt(int value) {
  if (value < 1 || value > 999) return;
  frame_ms_ = 980 / value;
  frame_rate_ = value;
}

void TGW::SetTimerEnabled(bool enabled) {
  frame_timer_->SetEnabled(enabled && !Designing());
}

void TGW::UseHandler(void (TGW::*handler)()) {
  frame_timer_->OnTimer = [this, handler](TObject*) { (this->*handler)(); };
}

void TGW::ChangePhase(int phase) {
  phase_ = phase;
  phase_change_pending_ = true;
  UseHandler(&TGW::RunPhase);
}

void TGW::Fatal(const std::string& text) {
  // Timer events keep arriving while the box is open; they must find the engine halted.
  halted_ = true;
  ShowWarning(text);
}

void TGW::RunPhase() {
  frame_timer_->SetEnabled(false);
  UseHandler(&TGW::FrameTick);

  // Each check sees the value the phase has at that moment, so one call can pass several phases;
  // the increment after an event applies to the value the event left.
  auto call = [this](const TNotifyEvent& event) {
    if (event) event(this);
  };
  if (phase_ == 0) {
    call(On_0_Create);
    ++phase_;
  }
  if (phase_ == 1) {
    call(On_1_TitleInit);
    ++phase_;
  }
  if (phase_ == 2 && !On_2_TitleJob) ++phase_;
  if (phase_ == 3) {
    call(On_3_MainInit);
    ++phase_;
  }
  if (phase_ == 4 && !On_4_MainJob) ++phase_;
  if (phase_ == 5) {
    call(On_5_EndingInit);
    ++phase_;
  }
  if (phase_ == 6 && !On_6_EndingJob) ++phase_;
  if (phase_ == 7 && On_7_Destroy) {
    On_7_Destroy(this);
    ++phase_;
    halted_ = true;
  }

  if (phase_ == 2 && On_2_TitleJob) job_event_ = On_2_TitleJob;
  if (phase_ == 4 && On_4_MainJob) job_event_ = On_4_MainJob;
  if (phase_ == 6 && On_6_EndingJob) job_event_ = On_6_EndingJob;

  phase_change_pending_ = false;
  SetTimerEnabled(true);
}

namespace {
// Signed distance on the wrapping millisecond counter.
int Since(std::uint32_t later, std::uint32_t earlier) {
  return static_cast<std::int32_t>(later - earlier);
}
}  // namespace

void TGW::FrameTick() {
  if (halted_) return;
  if (!job_event_) {
    frame_rate_ = 0;
    return;
  }
  ClockService& clock = TheClock();
  InputService& input = TheInput();
  const std::uint32_t start = clock.TickCount() - static_cast<std::uint32_t>(frame_ms_);
  std::uint32_t last = start;
  int frames = 0;
  for (;;) {
    // The next frame falls frame_ms_ after the last; sleep until the counter passes it.
    clock.WaitUntilTick(last + static_cast<std::uint32_t>(frame_ms_) + 1);
    last += static_cast<std::uint32_t>(frame_ms_);
    const std::uint32_t now = clock.TickCount();
    if (Since(now, last) > frame_ms_) last = now;  // a backlog is dropped, not made up

    PollInput();
    // A copy: a nested loop inside the handler (a warning box) may select another job.
    const TNotifyEvent job = job_event_;
    job(this);
    EnsureSurface();
    PresentFrame();
    ++frames;
    Compose();

    int budget = 2000;
    const TWinControl* parent = Parent();
    const int parent_width = parent ? parent->Width : 0;
    const int parent_height = parent ? parent->Height : 0;
    const bool mouse_outside =
        MouseX < 0 || MouseX > parent_width || MouseY < 0 || MouseY > parent_height;
    if (mouse_outside && (MouseLeft != 0 || MouseRight != 0)) budget = 0;
    if (input.AsyncKeyState(vk::Menu) != 0 || input.AsyncKeyState(vk::Tab) != 0) budget = 500;

    if (Since(clock.TickCount(), start) > budget || halted_ || phase_change_pending_ ||
        TheWindows().EndAsked()) {
      break;
    }
  }
  frame_rate_ = frames / 2;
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
