// The split time shown on the strip: the difference to the best run at the same point, in
// seconds and hundredths of the race clock, "-0.45" ahead, "+1.23" behind, "±0.00" level.
#pragma once

#include <cstdint>
#include <string>

std::string SplitTimeText(std::int64_t difference);
