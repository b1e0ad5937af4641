// A time on the race clock: minutes, seconds and hundredths, as the clock counts race frames and
// as the record files hold them. The clock keeps the seconds at 0..59 and the hundredths at
// 0..99 and lets the minutes grow; a time read from a file may hold any three values, and is
// compared and shown as it stands.
#pragma once

#include <cstdint>
#include <string>

struct RaceTime {
  std::int32_t Min = 0;
  std::int32_t Sec = 0;
  std::int32_t Cent = 0;
  friend bool operator==(const RaceTime&, const RaceTime&) = default;
};

// The clock one race frame later: a hundredth more, carried into the seconds at 100 and then,
// whatever the hundredths did, into the minutes at 60 seconds.
RaceTime NextHundredth(RaceTime time);

// True when a is a shorter time than b, comparing minutes, then seconds, then hundredths (an
// equal time is not).
bool IsBetter(const RaceTime& a, const RaceTime& b);

// The time as a count of hundredths, the race frames a clock that started at 0 has counted;
// 64-bit, as a file's fields have no bound.
std::int64_t Hundredths(const RaceTime& time);

// The hundredths as the strip and the caption write them: with a "0" before a value below 10.
std::string HundredthsText(std::int32_t cent);
