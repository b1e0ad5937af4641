/*
 * Checks periodic timers from setting to killing: which requests are refused, how many can run,
 * when ticks come and what a kill waits for. A callback that records something reaches its test's
 * state through the user argument, so that state has to outlive the timer. Where ticks matter, all
 * but one test drive them with a fake clock moved by Advance, which a callback may call too.
 */
#include "platform/media/MMSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/fake/FakeTimers.h"
#include "tests/Eventually.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

void Nothing(unsigned, unsigned, DWORD_PTR, DWORD_PTR, DWORD_PTR) {}

TEST(MultimediaTimer, RefusesWhatItCannotRun) {
  EXPECT_EQ(timeSetEvent(0, 0, &Nothing, 0, TIME_PERIODIC), 0u);
  EXPECT_EQ(timeSetEvent(10, 10, nullptr, 0, TIME_PERIODIC), 0u);
  EXPECT_EQ(timeSetEvent(10, 10, &Nothing, 0, 0), 0u) << "one-shot timers are not offered";
  EXPECT_EQ(timeKillEvent(0), MMSYSERR_INVALPARAM);

  // A period of a minute keeps the callback out of the test; only the id matters here, and 0 would
  // mean a refusal.
  const MMRESULT id = timeSetEvent(60000, 60000, &Nothing, 0, TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
  EXPECT_EQ(timeKillEvent(id), MMSYSERR_INVALPARAM) << "a killed timer is gone";
}

TEST(MultimediaTimer, HandsOutAtMostTheMaximum) {
  const int before = RunningMultimediaTimers();
  std::vector<MMRESULT> ids;
  // Counts up from the timers already running, so the limit is reached exactly even if another one
  // is alive.
  for (int i = before; i < MaxMultimediaTimers; ++i) {
    ids.push_back(timeSetEvent(60000, 60000, &Nothing, 0, TIME_PERIODIC));
    ASSERT_NE(ids.back(), 0u);
  }
  EXPECT_EQ(RunningMultimediaTimers(), MaxMultimediaTimers);
  EXPECT_EQ(timeSetEvent(60000, 60000, &Nothing, 0, TIME_PERIODIC), 0u);

  ASSERT_EQ(timeKillEvent(ids.back()), TIMERR_NOERROR);
  ids.back() = timeSetEvent(60000, 60000, &Nothing, 0, TIME_PERIODIC);
  EXPECT_NE(ids.back(), 0u) << "a killed timer's place is free again";
  for (MMRESULT id : ids) timeKillEvent(id);
  EXPECT_EQ(RunningMultimediaTimers(), before);

  {
    const ScopedNoFreeTimers none;
    EXPECT_EQ(timeSetEvent(60000, 60000, &Nothing, 0, TIME_PERIODIC), 0u);
  }
  EXPECT_EQ(RunningMultimediaTimers(), before);
}

// The one test on the real clock: ticks come on the timer's own thread, each no earlier than its
// due time.
TEST(MultimediaTimer, TicksOnItsOwnThreadByTheSteadyClock) {
  struct Ticks {
    std::mutex mutex;
    std::vector<Clock::time_point> at;
    std::vector<std::thread::id> threads;
  } ticks;
  auto callback = [](unsigned, unsigned, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto& t = *reinterpret_cast<Ticks*>(user);
    const std::lock_guard lock(t.mutex);
    t.at.push_back(Clock::now());
    t.threads.push_back(std::this_thread::get_id());
  };
  // Taken before the timer is set, so tick k can be due no earlier than 5 ms times k + 1 after it:
  // the fourth, k = 3, at 20 ms or later. No upper bound is tested, since a busy machine may wake
  // the thread late.
  const Clock::time_point start = Clock::now();
  const MMRESULT id =
      timeSetEvent(5, 5, callback, reinterpret_cast<DWORD_PTR>(&ticks), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(Eventually([&] {
    const std::lock_guard lock(ticks.mutex);
    return ticks.at.size() >= 4;
  }));
  // The kill comes before ticks goes out of scope, as the callback writes through a pointer to it.
  ASSERT_EQ(timeKillEvent(id), TIMERR_NOERROR);

  const std::lock_guard lock(ticks.mutex);
  for (std::size_t k = 0; k < ticks.at.size(); ++k) {
    EXPECT_GE(ticks.at[k] - start, 5ms * static_cast<int>(k + 1)) << "tick " << k;
    EXPECT_NE(ticks.threads[k], std::this_thread::get_id());
  }
}

// Ticks keep their period from the moment the timer was set, even when each callback takes a
// while (a timer that restarted its period after every callback would run slow), and a tick
// missed while the clock jumped is skipped rather than delivered in a burst.
TEST(MultimediaTimer, KeepsItsPeriodWithoutDriftAndSkipsMissedTicks) {
  struct Ticks {
    ScopedFakeTimerClock clock;
    std::vector<long long> at;  // only the timer thread writes, only between Advance calls
  } ticks;
  auto callback = [](unsigned, unsigned, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto& t = *reinterpret_cast<Ticks*>(user);
    t.at.push_back(t.clock.Elapsed());
    t.clock.Advance(8);  // the time the callback takes
  };
  const MMRESULT id =
      timeSetEvent(20, 20, callback, reinterpret_cast<DWORD_PTR>(&ticks), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  ticks.clock.Advance(19);
  EXPECT_TRUE(ticks.at.empty());
  // The sums need each callback to have finished before the next Advance: 20 + 8 + 12 = 40. A
  // period restarted after the callback would put the second tick at 48. The tick at 130 comes
  // late, yet the next is at 140, not 150, because due times stay multiples of 20.
  ticks.clock.Advance(1);   // 20, the callback runs to 28
  ticks.clock.Advance(12);  // 40, to 48
  ticks.clock.Advance(12);  // 60, to 68
  ticks.clock.Advance(62);  // 130: the ticks of 80, 100 and 120 are missed; to 138
  ticks.clock.Advance(2);   // 140
  ASSERT_EQ(timeKillEvent(id), TIMERR_NOERROR);
  EXPECT_EQ(ticks.at, (std::vector<long long>{20, 40, 60, 130, 140}));
}

struct Activity {
  ScopedFakeTimerClock clock;
  std::atomic<int> entered{0};
  std::atomic<int> left{0};
  std::atomic<bool> release{false};
};

void HoldUntilReleased(unsigned, unsigned, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto& a = *reinterpret_cast<Activity*>(user);
  ++a.entered;
  // Blocks while release is false, so left stays behind entered for as long as the test holds the
  // callback.
  a.release.wait(false);
  ++a.left;
}

TEST(MultimediaTimer, KillReturnsOnlyAfterTheRunningCallbackHasReturned) {
  Activity activity;
  const int before = RunningMultimediaTimers();
  const MMRESULT id =
      timeSetEvent(5, 5, &HoldUntilReleased, reinterpret_cast<DWORD_PTR>(&activity), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  // Advance gets a thread of its own so that the test can still release the callback if Advance
  // waits for it.
  std::thread advancer([&] { activity.clock.Advance(5); });
  ASSERT_TRUE(Eventually([&] { return activity.entered == 1; }));

  std::atomic<bool> killed{false};
  // A plain int is enough, as the test reads it only after joining killer. A kill that came back
  // too early would leave 0 here.
  int left_when_killed = -1;
  std::thread killer([&] {
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    left_when_killed = activity.left;
    killed = true;
  });
  // The killer has taken the timer away and now waits for the callback.
  ASSERT_TRUE(Eventually([&] { return RunningMultimediaTimers() == before; }));
  EXPECT_FALSE(killed.load());
  // The value has to change before the notification: a thread woken while release is still false
  // goes on waiting.
  activity.release = true;
  activity.release.notify_all();
  killer.join();
  advancer.join();
  EXPECT_EQ(left_when_killed, 1);

  activity.clock.Advance(100);
  EXPECT_EQ(activity.entered.load(), 1) << "no callback after the kill";
}

TEST(MultimediaTimer, ACallbackCanKillItsOwnTimer) {
  struct Result {
    ScopedFakeTimerClock clock;
    std::atomic<int> calls{0};
    std::atomic<MMRESULT> kill{~0u};
  } result;
  auto callback = [](unsigned id, unsigned, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto& r = *reinterpret_cast<Result*>(user);
    ++r.calls;
    // A kill from another thread waits for the running callback; made inside the callback, that
    // wait would never end, so here the kill has to return without it.
    r.kill = timeKillEvent(id);
  };
  const int before = RunningMultimediaTimers();
  ASSERT_NE(timeSetEvent(5, 5, callback, reinterpret_cast<DWORD_PTR>(&result), TIME_PERIODIC), 0u);
  result.clock.Advance(5);
  EXPECT_EQ(result.kill.load(), TIMERR_NOERROR);
  result.clock.Advance(50);
  EXPECT_EQ(result.calls.load(), 1);
  EXPECT_EQ(RunningMultimediaTimers(), before);
}

}  // namespace
