// The window-message timer: fired by the loop when due, once however late, at the window
// system's step at the shortest.
#include <gtest/gtest.h>

#include "platform/fake/FakeBackend.h"
#include "platform/forms/ExtCtrls.h"

namespace {

TEST(WindowTimer, ShortIntervalsFireAtTheSystemStepAndLateEventsDoNotPileUp) {
  ScopedFakeBackend fake;
  TTimer timer(nullptr);
  int fired = 0;
  timer.OnTimer = [&](TObject* sender) {
    EXPECT_EQ(sender, &timer);
    ++fired;
  };
  timer.SetInterval(1);
  EXPECT_EQ(timer.Interval(), 1u);
  EXPECT_EQ(TTimer::MillisecondsUntilDue(0), 15);
  EXPECT_EQ(TTimer::FireDue(14), 0);
  EXPECT_EQ(TTimer::FireDue(15), 1);
  // A loop that comes back a second late finds one event, not sixty-six.
  EXPECT_EQ(TTimer::FireDue(1015), 1);
  EXPECT_EQ(TTimer::FireDue(1016), 0);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(TTimer::MillisecondsUntilDue(1016), 14);
}

TEST(WindowTimer, DisabledUnassignedAndLongTimers) {
  ScopedFakeBackend fake;
  TTimer timer(nullptr);
  int fired = 0;
  timer.SetInterval(500);
  EXPECT_EQ(TTimer::MillisecondsUntilDue(0), -1);  // no handler: nothing to wait for
  timer.OnTimer = [&](TObject*) { ++fired; };
  EXPECT_EQ(TTimer::FireDue(499), 0);
  EXPECT_EQ(TTimer::FireDue(500), 1);
  timer.SetEnabled(false);
  EXPECT_EQ(TTimer::FireDue(5000), 0);
  EXPECT_EQ(TTimer::MillisecondsUntilDue(5000), -1);
  fake->now = 6000;
  timer.SetEnabled(true);  // a fresh period from now
  EXPECT_EQ(TTimer::FireDue(6499), 0);
  EXPECT_EQ(TTimer::FireDue(6500), 1);
  EXPECT_EQ(fired, 2);
}

TEST(WindowTimer, AHandlerMayFreeItsOwnTimer) {
  ScopedFakeBackend fake;
  auto* timer = new TTimer(nullptr);
  timer->SetInterval(20);
  timer->OnTimer = [&](TObject*) { delete timer; };
  EXPECT_EQ(TTimer::FireDue(20), 1);
  EXPECT_EQ(TTimer::MillisecondsUntilDue(40), -1);
}

}  // namespace
