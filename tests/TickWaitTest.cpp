// Waiting for the millisecond counter: never before it shows the tick, soon after it does, and
// mostly with a single sleep, on a simulated clock whose counter starts at any phase, runs a
// little fast or slow, and whose sleeps wake late.
#include "platform/media/TickWait.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using std::chrono::microseconds;
using std::chrono::nanoseconds;

struct Timing {
  std::int64_t phase_us;  // how far into its first millisecond the counter starts
  std::int64_t ppm;       // how much faster the counter runs than the clock
  std::int64_t slack_us;  // how late every sleep wakes
};

class SimulatedClock {
  // Wide enough for nanoseconds times a rate over the counter's whole range.
  __extension__ using Wide = __int128;

 public:
  explicit SimulatedClock(Timing timing) : timing_(timing) {}

  std::uint32_t Ticks() const {
    const Wide ns = Elapsed() + timing_.phase_us * 1000;
    return static_cast<std::uint32_t>(ns * (1'000'000 + timing_.ppm) / 1'000'000'000'000);
  }
  // The clock's reading when the counter turns to `tick`.
  std::int64_t TurnOf(std::uint32_t tick) const {
    const Wide scaled = static_cast<Wide>(tick) * 1'000'000'000'000;
    const Wide rate = 1'000'000 + timing_.ppm;
    return static_cast<std::int64_t>((scaled + rate - 1) / rate) - timing_.phase_us * 1000;
  }
  std::int64_t Elapsed() const { return (now_ - TickWait::Clock::time_point{}).count(); }
  void Pass(nanoseconds d) { now_ += d; }

  TickWait::Hooks Hooks() {
    return TickWait::Hooks{[this] { return Ticks(); }, [this] { return now_; },
                           [this](TickWait::Clock::time_point until) {
                             ++sleeps;
                             if (until > now_) now_ = until;
                             now_ += microseconds(timing_.slack_us);
                           }};
  }
  int sleeps = 0;

 private:
  Timing timing_;
  TickWait::Clock::time_point now_{};
};

class TickWaitTiming : public testing::TestWithParam<Timing> {};

TEST_P(TickWaitTiming, ReachesEachFrameOnTimeWithAboutOneSleep) {
  SimulatedClock clock(GetParam());
  TickWait wait(clock.Hooks());
  const std::int64_t late_bound =
      (TickWait::kNap + microseconds(GetParam().slack_us + 10)).count() * 1000;
  std::uint32_t due = clock.Ticks() + 17;
  int sleeps_settled = 0;
  constexpr int kFrames = 400, kSettling = 20;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame == kSettling) sleeps_settled = clock.sleeps;
    wait.Until(due);
    ASSERT_GE(static_cast<std::int32_t>(clock.Ticks() - due), 0) << "frame " << frame;
    const std::int64_t late = clock.Elapsed() - clock.TurnOf(due);
    ASSERT_LE(late, late_bound) << "frame " << frame;
    clock.Pass(microseconds(400 + frame % 7 * 90));  // the frame's work
    due += 16;
  }
  const double per_frame = double(clock.sleeps - sleeps_settled) / (kFrames - kSettling);
  EXPECT_LE(per_frame, 1.3);
}

INSTANTIATE_TEST_SUITE_P(Phases, TickWaitTiming,
                         testing::Values(Timing{0, 0, 0}, Timing{137, 0, 55}, Timing{999, 0, 60},
                                         Timing{420, 500, 60}, Timing{420, -500, 60},
                                         Timing{3, 0, 300}));

TEST(TickWait, ADueTickAlreadyShownOrFarAwayIsStillMet) {
  SimulatedClock clock(Timing{250, 0, 60});
  TickWait wait(clock.Hooks());
  wait.Until(clock.Ticks());
  EXPECT_EQ(clock.sleeps, 0);
  wait.Until(clock.Ticks() + 16);
  // After a pause of seconds the last turn seen says nothing: the wait starts over.
  clock.Pass(std::chrono::seconds(3));
  const std::uint32_t due = clock.Ticks() + 16;
  wait.Until(due);
  EXPECT_GE(static_cast<std::int32_t>(clock.Ticks() - due), 0);
  EXPECT_LE(clock.Elapsed() - clock.TurnOf(due),
            (TickWait::kNap + microseconds(70)).count() * 1000);
  // A counter that wraps around.
  SimulatedClock wrapping(Timing{0, 0, 60});
  wrapping.Pass(std::chrono::milliseconds(0xFFFFFFF0));
  TickWait wrap_wait(wrapping.Hooks());
  const std::uint32_t wrapped = wrapping.Ticks() + 40;
  ASSERT_LT(wrapped, 100u);
  wrap_wait.Until(wrapped);
  EXPECT_EQ(wrapping.Ticks(), wrapped);
}

}  // namespace
