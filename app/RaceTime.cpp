/*
 * Advances, compares and formats times of the race clock.
 */
#include "app/RaceTime.h"

RaceTime NextHundredth(RaceTime time) {
  time.Cent += 1;
  // The order lets one call carry all the way: 0:59.99 reaches 100 hundredths, then 60 seconds,
  // then 1:00.00.
  if (time.Cent == 100) {
    time.Sec += 1;
    time.Cent = 0;
  }
  if (time.Sec == 60) {
    time.Min += 1;
    time.Sec = 0;
  }
  return time;
}

bool IsBetter(const RaceTime& a, const RaceTime& b) {
  return a.Min < b.Min || (a.Min == b.Min && a.Sec < b.Sec) ||
         (a.Min == b.Min && a.Sec == b.Sec && a.Cent < b.Cent);
}

std::int64_t Hundredths(const RaceTime& time) {
  // 1:02.03 gives (60 + 2) * 100 + 3 = 6203.
  return (static_cast<std::int64_t>(time.Min) * 60 + time.Sec) * 100 + time.Cent;
}

std::string HundredthsText(std::int32_t cent) {
  std::string text = std::to_string(cent);
  if (cent < 10) text.insert(text.begin(), '0');
  return text;
}
