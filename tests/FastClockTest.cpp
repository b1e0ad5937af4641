#include "tests/autopilot/FastClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/fake/FakeBackend.h"

namespace {

struct Reading {
  std::uint32_t start;
  std::uint32_t factor;
  std::uint32_t inner_later;
  std::uint32_t shown;
};

TEST(FastClock, ShowsTheInnerTimeSinceItsStartTimesTheFactor) {
  const Reading cases[] = {
      {1000, 1, 1500, 1500},
      {1000, 8, 1001, 1008},
      {1000, 8, 1250, 3000},
      {0, 0, 7, 7},  // a factor of 0 counts as 1
      // Across the wrap of the 32-bit counter, on both clocks.
      {0xFFFFFFF0u, 4, 0xFFFFFFF0u + 0x20u, 0xFFFFFFF0u + 0x80u},
  };
  for (const Reading& c : cases) {
    FakeBackend inner;
    inner.now = c.start;
    FastClock clock(inner, c.factor);
    EXPECT_EQ(clock.TickCount(), c.start) << "at the start both clocks agree";
    inner.now = c.inner_later;
    EXPECT_EQ(clock.TickCount(), c.shown) << "start " << c.start << ", factor " << c.factor;
  }
}

struct Wait {
  std::uint32_t factor;
  std::int32_t due_in;  // fast milliseconds from now
  std::uint32_t inner_waited;
};

TEST(FastClock, WaitsUntilTheDueTimeInAFactorOfTheInnerTime) {
  const Wait cases[] = {
      {8, 80, 10},             // exactly
      {8, 81, 11},             // rounded up: never returns before the due time
      {8, 1, 1},   {8, 0, 0},  // due now
      {8, -50, 0},             // passed already
      {1, 16, 16},
  };
  for (const Wait& c : cases) {
    FakeBackend inner;
    inner.now = 0xFFFFFF00u;  // near the wrap, so that distances are taken on the counter
    FastClock clock(inner, c.factor);
    const std::uint32_t before = inner.now;
    const std::uint32_t due = clock.TickCount() + static_cast<std::uint32_t>(c.due_in);
    clock.WaitUntilTick(due);
    EXPECT_EQ(inner.now - before, c.inner_waited)
        << "factor " << c.factor << ", due in " << c.due_in;
    if (c.due_in > 0) {
      EXPECT_GE(static_cast<std::int32_t>(clock.TickCount() - due), 0) << "returned early";
    }
  }
}

TEST(FastClock, WaitsForTheNextTickOfItsOwn) {
  FakeBackend inner;
  inner.now = 500;
  FastClock clock(inner, 4);
  const std::uint32_t tick = clock.TickCount();
  clock.WaitForTickAfter(tick);
  EXPECT_EQ(clock.TickCount(), tick + 4);
  EXPECT_EQ(inner.now, 501u);
}

TEST(FastClock, GoesOnFromWhereItStandsAtANewFactor) {
  FakeBackend inner;
  inner.now = 0xFFFFFFF0u;
  FastClock clock(inner, 1);
  inner.now += 10;
  clock.SetFactor(8);
  EXPECT_EQ(clock.TickCount(), 0xFFFFFFF0u + 10) << "no jump when the factor changes";
  inner.now += 10;
  EXPECT_EQ(clock.TickCount(), 0xFFFFFFF0u + 90);
  clock.SetFactor(0);  // counts as 1, from the next reading on
  EXPECT_EQ(clock.TickCount(), 0xFFFFFFF0u + 90);
  inner.now += 10;
  EXPECT_EQ(clock.TickCount(), 0xFFFFFFF0u + 100);
}

// A wait begun at a high factor lasts until the due time when the factor falls meanwhile and
// another thread reads the clock before the wait ends.
class FallingFactorClock final : public ClockService {
 public:
  std::uint32_t now = 0;
  FastClock* fast = nullptr;
  std::uint32_t fall_at = 0;  // the inner time the factor falls to 1 at, in the first wait
  std::uint32_t TickCount() override { return now; }
  void WaitForTickAfter(std::uint32_t tick) override { now = tick + 1; }
  void WaitUntilTick(std::uint32_t due) override {
    if (fall_at != 0) {
      now = fall_at;
      fast->SetFactor(1);
      fast->TickCount();
      fall_at = 0;
    }
    now = due;
  }
};

TEST(FastClock, WaitsOnWhenTheFactorFallsDuringAWait) {
  FallingFactorClock inner;
  FastClock clock(inner, 8);
  inner.fast = &clock;
  inner.fall_at = 5;  // 40 fast milliseconds in
  clock.WaitUntilTick(80);
  EXPECT_EQ(clock.TickCount(), 80u);
  EXPECT_EQ(inner.now, 45u) << "the last 40 at the real pace";
}

// An inner clock that another thread moves.
class MovingClock final : public ClockService {
 public:
  std::atomic<std::uint32_t> now{0xFFFFF000u};  // near the wrap
  std::uint32_t TickCount() override { return now.load(); }
  void WaitForTickAfter(std::uint32_t) override {}
};

// The main thread and the timer thread read the clock while the factor changes: neither ever
// sees it go back, and the changes take effect.
TEST(FastClock, NeverGoesBackForThreadsReadingItWhileTheFactorChanges) {
  MovingClock inner;
  const std::uint32_t start = inner.now.load();
  FastClock clock(inner, 1);
  constexpr int kSteps = 1000;
  constexpr int kReaders = 2;
  std::atomic<int> reads_at_step{0};
  std::atomic<bool> done{false};
  std::vector<int> backwards(kReaders, 0);
  std::vector<std::thread> readers;
  for (int r = 0; r < kReaders; ++r) {
    readers.emplace_back([&, r] {
      std::uint32_t last = clock.TickCount();
      while (!done.load()) {
        const std::uint32_t now = clock.TickCount();
        if (static_cast<std::int32_t>(now - last) < 0) ++backwards[static_cast<std::size_t>(r)];
        last = now;
        // Now and then the others' turn, when they share a processor.
        if (reads_at_step.fetch_add(1) % 64 == 63) std::this_thread::yield();
      }
    });
  }
  for (int step = 0; step < kSteps; ++step) {
    // Each count of the inner clock is read by the readers a few times.
    reads_at_step.store(0);
    while (reads_at_step.load() < 2 * kReaders) std::this_thread::yield();
    if (step % 8 == 0) clock.SetFactor(step / 8 % 2 ? 1 : 8);
    inner.now.fetch_add(1);
  }
  reads_at_step.store(0);
  while (reads_at_step.load() < 2 * kReaders) std::this_thread::yield();
  done.store(true);
  for (std::thread& reader : readers) reader.join();
  for (int r = 0; r < kReaders; ++r) EXPECT_EQ(backwards[static_cast<std::size_t>(r)], 0) << r;
  // Half the steps at eight times the pace: four and a half times as far as the inner clock.
  const std::uint32_t moved = clock.TickCount() - start;
  EXPECT_GT(moved, 4u * kSteps);
  EXPECT_LT(moved, 5u * kSteps);
}

}  // namespace
