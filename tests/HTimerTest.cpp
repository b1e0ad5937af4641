/*
 * Drives THITimer on a fake multimedia clock, so ticks come when a test advances the time. The
 * tests check when a timer is started, restarted, killed or refused, reading TimerID and comparing
 * the number of running timers with the number at setup. Two of them look at threads: a tick runs
 * off the test's own thread, and destruction has to outlast a tick still in progress. The last one
 * works the timer that a form owns.
 */
#include "components/HTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Unit1.h"
#include "platform/fake/FakeBackend.h"
#include "platform/fake/FakeTimers.h"
#include "tests/Eventually.h"

namespace {

class HITimer : public ::testing::Test {
 protected:
  static void Tick(TObject*) {}
  ScopedFakeTimerClock clock_;
  // Taken once clock_ is built, since members initialise in declaration order; Started subtracts
  // it, so timers already running before the test do not count.
  const int running_before_ = RunningMultimediaTimers();
  int Started() const { return RunningMultimediaTimers() - running_before_; }
};

TEST_F(HITimer, StartsNothingUntilSettingsAllowAndLoadedOrASetterAsks) {
  THITimer timer(nullptr);
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 10u);
  EXPECT_EQ(timer.TimerID(), 0u) << "construction starts no timer";

  timer.SetEnabled(false);
  timer.SetEnabled(true);
  EXPECT_EQ(timer.TimerID(), 0u) << "no OnTimer, no timer";
  timer.OnTimer = &Tick;
  EXPECT_EQ(timer.TimerID(), 0u) << "assigning OnTimer starts nothing";
  // Enabled is already true here, so the setter does nothing although OnTimer is now set.
  timer.SetEnabled(true);
  EXPECT_EQ(timer.TimerID(), 0u) << "an equal value changes nothing";

  timer.Loaded();
  EXPECT_NE(timer.TimerID(), 0u) << "Loaded starts what the settings allow";
  EXPECT_EQ(Started(), 1);
}

TEST_F(HITimer, ANewIntervalRestartsAnEqualOneDoesNot) {
  THITimer timer(nullptr);
  timer.OnTimer = &Tick;
  // Enabled and OnTimer already allow a timer, so the change from the default 10 to 1000 starts
  // one without Loaded.
  timer.SetInterval(1000);
  const std::uint32_t first = timer.TimerID();
  ASSERT_NE(first, 0u);

  timer.SetInterval(1000);
  timer.SetEnabled(true);
  EXPECT_EQ(timer.TimerID(), first);

  timer.SetInterval(2000);
  EXPECT_NE(timer.TimerID(), 0u);
  EXPECT_NE(timer.TimerID(), first);
  EXPECT_EQ(timeKillEvent(first), MMSYSERR_INVALPARAM) << "the earlier timer was killed";
  EXPECT_EQ(Started(), 1);
}

TEST_F(HITimer, IntervalZeroRunsNoTimerAndRaisesNothing) {
  THITimer timer(nullptr);
  timer.OnTimer = &Tick;
  timer.SetInterval(300);
  ASSERT_NE(timer.TimerID(), 0u);
  EXPECT_NO_THROW(timer.SetInterval(0));
  EXPECT_EQ(timer.TimerID(), 0u);
  EXPECT_EQ(Started(), 0);
}

TEST_F(HITimer, DisablingThenEnablingRunsExactlyOneTimer) {
  THITimer timer(nullptr);
  timer.OnTimer = &Tick;
  timer.SetInterval(1000);
  const std::uint32_t first = timer.TimerID();
  timer.SetEnabled(false);
  EXPECT_EQ(timer.TimerID(), 0u);
  EXPECT_EQ(Started(), 0);
  timer.SetEnabled(true);
  EXPECT_NE(timer.TimerID(), 0u);
  EXPECT_NE(timer.TimerID(), first);
  EXPECT_EQ(Started(), 1);
}

TEST_F(HITimer, NoTimerAvailableRaisesAndKeepsTheValue) {
  THITimer timer(nullptr);
  timer.OnTimer = &Tick;
  const ScopedNoFreeTimers none;
  try {
    timer.SetInterval(100);
    FAIL() << "EHITimerError expected";
  } catch (const EHITimerError& e) {
    EXPECT_EQ(std::string(e.what()), "No timer available");
  }
  EXPECT_EQ(timer.TimerID(), 0u);
  EXPECT_EQ(timer.Interval(), 100u);

  // Enabled is still true and setting an equal value does nothing, so it goes to false first to
  // make the next call a real change that tries to start a timer.
  timer.SetEnabled(false);
  EXPECT_THROW(timer.SetEnabled(true), EHITimerError);
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.TimerID(), 0u);
  EXPECT_THROW(timer.Loaded(), EHITimerError);
}

TEST_F(HITimer, TicksEveryIntervalOnAnotherThreadWithItselfAsSender) {
  THITimer timer(nullptr);
  std::mutex mutex;
  std::vector<long long> ticks;
  std::vector<std::thread::id> threads;
  std::vector<TObject*> senders;
  timer.OnTimer = [&](TObject* Sender) {
    const std::lock_guard lock(mutex);
    ticks.push_back(clock_.Elapsed());
    threads.push_back(std::this_thread::get_id());
    senders.push_back(Sender);
  };
  timer.SetInterval(500);
  // 499 falls one short of the interval, 1 more makes 500 and the first tick, and another 500
  // makes 1000. The step after SetEnabled(false) reaches 1500 and must add nothing.
  clock_.Advance(499);
  clock_.Advance(1);
  clock_.Advance(500);
  timer.SetEnabled(false);
  clock_.Advance(500);

  const std::lock_guard lock(mutex);
  EXPECT_EQ(ticks, (std::vector<long long>{500, 1000}));
  for (std::size_t i = 0; i < threads.size(); ++i) {
    EXPECT_NE(threads[i], std::this_thread::get_id());
    EXPECT_EQ(senders[i], &timer);
  }
}

TEST_F(HITimer, DestructionWaitsForATickInProgress) {
  std::atomic<int> entered{0};
  std::atomic<int> left{0};
  std::atomic<bool> release{false};
  auto* timer = new THITimer(nullptr);
  timer->OnTimer = [&](TObject*) {
    ++entered;
    release.wait(false);
    ++left;
  };
  timer->SetInterval(5);
  std::thread advancer([&] { clock_.Advance(5); });
  ASSERT_TRUE(Eventually([&] { return entered == 1; }));
  // Lets the tick end only once the destructor has taken the timer away.
  std::thread releaser([&] {
    // The result is ignored, so the tick is released whichever way this wait ends.
    Eventually([&] { return Started() == 0; });
    release = true;
    release.notify_all();
  });
  delete timer;
  // Checked before the joins: after them the tick would have ended anyway, and the count would not
  // show that delete waited for it.
  EXPECT_EQ(left.load(), 1);
  releaser.join();
  advancer.join();
  EXPECT_EQ(entered.load(), 1);
}

TEST_F(HITimer, TheFormsTimer1IsStoredStoppedAndAdvancesStartCount) {
  ScopedFakeBackend fake;
  TForm1 form(nullptr);
  EXPECT_FALSE(form.Timer1->Enabled());
  EXPECT_EQ(form.Timer1->Interval(), 500u);
  EXPECT_EQ(form.Timer1->TimerID(), 0u);
  EXPECT_EQ(Started(), 0);

  form.Timer1->SetEnabled(true);
  clock_.Advance(500);
  EXPECT_EQ(form.StartCount, 1);
  form.Timer1->SetEnabled(false);
  clock_.Advance(1000);
  EXPECT_EQ(form.StartCount, 1) << "a stopped timer ticks no more";
  form.Timer1->SetEnabled(true);  // the form stops it as it goes
}

}  // namespace
