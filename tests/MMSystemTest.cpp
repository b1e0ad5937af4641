#include "platform/MMSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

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

  const MMRESULT id = timeSetEvent(60000, 60000, &Nothing, 0, TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
  EXPECT_EQ(timeKillEvent(id), MMSYSERR_INVALPARAM) << "a killed timer is gone";
}

TEST(MultimediaTimer, HandsOutAtMostTheMaximumAndNoneWhileUnavailable) {
  const int before = RunningMultimediaTimers();
  std::vector<MMRESULT> ids;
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

  SetMultimediaTimersUnavailable(true);
  EXPECT_EQ(timeSetEvent(60000, 60000, &Nothing, 0, TIME_PERIODIC), 0u);
  SetMultimediaTimersUnavailable(false);
  const MMRESULT id = timeSetEvent(60000, 60000, &Nothing, 0, TIME_PERIODIC);
  EXPECT_NE(id, 0u);
  timeKillEvent(id);
}

// Ticks keep their period from the moment the timer was set, even when each callback takes a
// while: a timer that restarted its period after every callback would run slow.
TEST(MultimediaTimer, KeepsItsPeriodWithoutDriftOnItsOwnThread) {
  struct Ticks {
    std::mutex mutex;
    std::vector<Clock::time_point> at;
    std::vector<std::thread::id> threads;
  } ticks;
  auto callback = [](unsigned, unsigned, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto& t = *reinterpret_cast<Ticks*>(user);
    {
      const std::lock_guard lock(t.mutex);
      t.at.push_back(Clock::now());
      t.threads.push_back(std::this_thread::get_id());
    }
    std::this_thread::sleep_for(8ms);
  };
  const MMRESULT id =
      timeSetEvent(20, 20, callback, reinterpret_cast<DWORD_PTR>(&ticks), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(Eventually([&] {
    const std::lock_guard lock(ticks.mutex);
    return ticks.at.size() >= 26;
  }));
  ASSERT_EQ(timeKillEvent(id), TIMERR_NOERROR);

  const std::lock_guard lock(ticks.mutex);
  const auto mean = (ticks.at[25] - ticks.at[0]) / 25;
  EXPECT_GT(mean, 17ms);
  EXPECT_LT(mean, 25ms);
  for (const std::thread::id thread : ticks.threads) EXPECT_NE(thread, std::this_thread::get_id());
}

struct Activity {
  std::atomic<int> entered{0};
  std::atomic<int> left{0};
};

TEST(MultimediaTimer, KillReturnsOnlyAfterTheRunningCallbackHasReturned) {
  Activity activity;
  auto callback = [](unsigned, unsigned, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto& a = *reinterpret_cast<Activity*>(user);
    ++a.entered;
    std::this_thread::sleep_for(100ms);
    ++a.left;
  };
  const MMRESULT id =
      timeSetEvent(5, 5, callback, reinterpret_cast<DWORD_PTR>(&activity), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(Eventually([&] { return activity.entered > activity.left; }));
  ASSERT_EQ(timeKillEvent(id), TIMERR_NOERROR);
  EXPECT_EQ(activity.entered.load(), activity.left.load());
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(activity.entered.load(), activity.left.load()) << "no callback after the kill";
}

TEST(MultimediaTimer, ACallbackCanKillItsOwnTimer) {
  struct Result {
    std::atomic<int> calls{0};
    std::atomic<MMRESULT> kill{~0u};
  } result;
  auto callback = [](unsigned id, unsigned, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto& r = *reinterpret_cast<Result*>(user);
    ++r.calls;
    r.kill = timeKillEvent(id);
  };
  const int before = RunningMultimediaTimers();
  ASSERT_NE(timeSetEvent(5, 5, callback, reinterpret_cast<DWORD_PTR>(&result), TIME_PERIODIC), 0u);
  ASSERT_TRUE(Eventually([&] { return result.kill != ~0u; }));
  EXPECT_EQ(result.kill.load(), TIMERR_NOERROR);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(result.calls.load(), 1);
  EXPECT_EQ(RunningMultimediaTimers(), before);
}

}  // namespace
