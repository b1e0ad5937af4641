#include "tests/autopilot/FastClock.h"

#include <gtest/gtest.h>

#include <cstdint>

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

}  // namespace
