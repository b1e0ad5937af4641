/*
 * Runs periodic callbacks from a fixed table of slots on one background thread. The public
 * functions forward to a single TimerThread, whose mutex guards the slots, the clock and the id of
 * the running callback. Its loop picks the earliest slot, sleeps until that is due, moves the due
 * time on and calls back with the mutex released. One condition variable wakes the loop after a
 * change; the other wakes callers waiting for a callback to return.
 */
#include "platform/media/MMSystem.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct TimerSlot {
  unsigned id = 0;  // 0: the slot is free
  Clock::duration period{};
  Clock::time_point due{};
  LPTIMECALLBACK callback = nullptr;
  DWORD_PTR user = 0;
};

class TimerThread {
 public:
  ~TimerThread() {
    {
      // Setting the flag under the mutex keeps the loop from missing it between its test and its
      // wait. The lock is released before the join, because the loop needs it to finish.
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  MMRESULT Start(unsigned delay, LPTIMECALLBACK callback, DWORD_PTR user) {
    const std::lock_guard lock(mutex_);
    TimerSlot* slot = FreeSlot();
    if (!slot) return 0;
    slot->id = NewId();
    slot->period = std::chrono::milliseconds(delay);
    slot->due = Now() + slot->period;
    slot->callback = callback;
    slot->user = user;
    // The new thread blocks on the mutex held here, so thread_id_ is set before any callback can
    // run and compare against it.
    if (!thread_.joinable()) {
      thread_ = std::thread([this] { Run(); });
      thread_id_ = thread_.get_id();
    }
    // The new timer may be due before the one the thread is sleeping for.
    changed_.notify_all();
    return slot->id;
  }

  MMRESULT Kill(unsigned id) {
    std::unique_lock lock(mutex_);
    TimerSlot* slot = Find(id);
    if (!slot) return MMSYSERR_INVALPARAM;
    // Frees the slot at once, even while its callback runs; the wait below goes by running_, not
    // by the slot.
    slot->id = 0;
    changed_.notify_all();
    // The timer thread itself cannot wait for its own callback to return.
    if (std::this_thread::get_id() != thread_id_) {
      returned_.wait(lock, [&] { return running_ != id; });
    }
    return TIMERR_NOERROR;
  }

  int Running() {
    const std::lock_guard lock(mutex_);
    int n = 0;
    for (const TimerSlot& slot : slots_) n += slot.id != 0;
    return n;
  }

  void SetClock(const MultimediaTimerClock* clock) {
    const std::lock_guard lock(mutex_);
    clock_ = clock;
    changed_.notify_all();
  }

  void ClockMoved() {
    std::unique_lock lock(mutex_);
    changed_.notify_all();
    if (std::this_thread::get_id() == thread_id_) return;
    // Both tests are needed. The due time moves on before the callback starts, so without the
    // check of running_ this could return while the last tick is still being delivered.
    returned_.wait(lock, [&] {
      const TimerSlot* next = Earliest();
      return running_ == 0 && (!next || Now() < next->due);
    });
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      TimerSlot* next = Earliest();
      if (!next) {
        changed_.wait(lock);
        continue;
      }
      const Clock::time_point now = Now();
      if (now < next->due) {
        // Woken early by a change: look again, the earliest timer may be another one now.
        if (clock_) {
          // Due times on a put-in clock say nothing about real time, so only a notification can
          // end this sleep.
          changed_.wait(lock);
        } else {
          changed_.wait_until(lock, next->due);
        }
        continue;
      }
      // Copied because the slot may be killed or reused once the mutex is released. The due time
      // then skips all missed ticks: with a period of 10 ms, a tick due at 10 and handled at 35 is
      // delivered once, and the next is due at 40.
      const TimerSlot firing = *next;
      while (next->due <= now) next->due += next->period;
      running_ = firing.id;
      // A callback may set or kill timers, which takes this same non-recursive mutex.
      lock.unlock();
      firing.callback(firing.id, 0, firing.user, 0, 0);
      lock.lock();
      running_ = 0;
      returned_.notify_all();
    }
  }

  Clock::time_point Now() const { return clock_ ? clock_->Now() : Clock::now(); }

  TimerSlot* FreeSlot() {
    for (TimerSlot& slot : slots_) {
      if (slot.id == 0) return &slot;
    }
    return nullptr;
  }

  TimerSlot* Find(unsigned id) {
    // Free slots carry id 0, so searching for 0 would find one of them.
    if (id == 0) return nullptr;
    for (TimerSlot& slot : slots_) {
      if (slot.id == id) return &slot;
    }
    return nullptr;
  }

  TimerSlot* Earliest() {
    TimerSlot* earliest = nullptr;
    for (TimerSlot& slot : slots_) {
      // Among equal due times the lowest slot goes first.
      if (slot.id != 0 && (!earliest || slot.due < earliest->due)) earliest = &slot;
    }
    return earliest;
  }

  // Ids count up, skipping 0 and ids still in use after a wrap, so a killed timer's id does not
  // come back while a caller may still hold it.
  unsigned NewId() {
    do {
      ++last_id_;
    } while (last_id_ == 0 || Find(last_id_));
    return last_id_;
  }

  // Now, FreeSlot, Find, Earliest and NewId do not lock; their callers hold this mutex.
  std::mutex mutex_;
  std::condition_variable changed_;   // timers set or killed, or the program ending
  std::condition_variable returned_;  // a callback has returned
  std::array<TimerSlot, MaxMultimediaTimers> slots_{};
  unsigned running_ = 0;  // id of the timer whose callback runs now
  unsigned last_id_ = 0;
  const MultimediaTimerClock* clock_ = nullptr;
  bool stopping_ = false;
  std::thread thread_;
  std::thread::id thread_id_;
};

TimerThread& Timers() {
  // Built on first use; its destructor joins the thread at program exit.
  static TimerThread timers;
  return timers;
}

}  // namespace

MMRESULT timeSetEvent(unsigned uDelay, unsigned, LPTIMECALLBACK lpTimeProc, DWORD_PTR dwUser,
                      unsigned fuEvent) {
  // A delay of 0 must not get through: the loop that moves a due time past the present would never
  // end with a zero period.
  if (uDelay == 0 || !lpTimeProc || fuEvent != (TIME_PERIODIC | TIME_CALLBACK_FUNCTION)) return 0;
  return Timers().Start(uDelay, lpTimeProc, dwUser);
}

MMRESULT timeKillEvent(unsigned uTimerID) {
  return Timers().Kill(uTimerID);
}

int RunningMultimediaTimers() {
  return Timers().Running();
}

void SetMultimediaTimerClock(const MultimediaTimerClock* clock) {
  Timers().SetClock(clock);
}

void MultimediaTimerClockMoved() {
  Timers().ClockMoved();
}
