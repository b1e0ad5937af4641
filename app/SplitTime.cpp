/*
 * Formats a signed count of hundredths as seconds: 105 gives "+1.05".
 */
#include "app/SplitTime.h"

std::string SplitTimeText(std::int64_t difference) {
  const char* sign = difference < 0 ? "-" : difference > 0 ? "+" : "±";
  // Negating as unsigned stays defined even for the smallest int64.
  const std::uint64_t size = difference < 0 ? 0 - static_cast<std::uint64_t>(difference)
                                            : static_cast<std::uint64_t>(difference);
  const std::uint64_t cents = size % 100;
  return sign + std::to_string(size / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}
