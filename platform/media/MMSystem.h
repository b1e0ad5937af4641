// Multimedia timers: periodic callbacks with millisecond accuracy, on a timer thread of their own.
//
// One thread serves every timer, so callbacks never overlap one another; it starts with the
// first timer and ends with the program. Periods are kept on the steady clock from the moment
// the timer was set (no drift); a tick that falls due while a callback is still running late
// is skipped rather than delivered in a burst.
#pragma once

#include <chrono>
#include <cstdint>

using MMRESULT = std::uint32_t;
using DWORD_PTR = std::uintptr_t;

// The callback: the timer's id, a message (always 0), the user data given to timeSetEvent and
// two reserved values (0).
using LPTIMECALLBACK = void (*)(unsigned uTimerID, unsigned uMsg, DWORD_PTR dwUser, DWORD_PTR dw1,
                                DWORD_PTR dw2);

constexpr unsigned TIME_PERIODIC = 1;
constexpr unsigned TIME_CALLBACK_FUNCTION = 0;

constexpr MMRESULT TIMERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;

// How many timers can run at once; a further request gets no timer.
constexpr int MaxMultimediaTimers = 16;

// Starts a periodic timer that calls lpTimeProc every uDelay milliseconds, the first time
// uDelay milliseconds from now. uResolution is accepted and not needed: the thread wakes as
// accurately as the system allows. Returns the timer's id, or 0 when no timer can be had: all
// are in use, uDelay is 0, lpTimeProc is null or fuEvent asks for anything but a periodic
// timer with a callback function.
MMRESULT timeSetEvent(unsigned uDelay, unsigned uResolution, LPTIMECALLBACK lpTimeProc,
                      DWORD_PTR dwUser, unsigned fuEvent);

// Stops the timer. Called from any thread but the timer thread, it returns only once a callback
// of that timer running at that moment has returned, so the callback's data may be freed
// afterwards; called from inside a callback it returns at once. Returns MMSYSERR_INVALPARAM
// for an id that is not running.
MMRESULT timeKillEvent(unsigned uTimerID);

// How many timers run now.
int RunningMultimediaTimers();

// The time the timer thread keeps its periods on: the steady clock unless another is put in
// (as the tests do, with a clock that moves only when told). Under a put-in clock the thread
// sleeps until MultimediaTimerClockMoved() instead of until a due time.
class MultimediaTimerClock {
 public:
  virtual ~MultimediaTimerClock() = default;
  virtual std::chrono::steady_clock::time_point Now() const = 0;
};

// Puts in the clock (nullptr: the steady clock again). Only while no timer runs, since due times
// are kept on the clock that was in when each timer was set.
void SetMultimediaTimerClock(const MultimediaTimerClock* clock);

// Tells the timer thread that the put-in clock has moved. Called from any thread but the timer
// thread, it returns once every tick due by the clock's new time has been delivered; from inside
// a callback it returns at once.
void MultimediaTimerClockMoved();
