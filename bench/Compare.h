// Benchmarks that measure one of our hot paths beside a baseline doing the same work register a
// comparison; after Google Benchmark's table the executable prints "ratio NAME X" for each, X
// being our time divided by the baseline's.
#pragma once

#include <string>

// Declares that benchmark `ours` is compared with benchmark `baseline` under `name`.
bool RegisterComparison(const std::string& name, const std::string& ours,
                        const std::string& baseline);

#define VELMORTA_COMPARE(name, ours, baseline) \
  static const bool velmorta_compare_##name = RegisterComparison(#name, #ours, #baseline)
