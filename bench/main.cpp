// Runs every benchmark, then prints one "ratio NAME X" line per registered comparison.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/Compare.h"

namespace {
struct Comparison {
  std::string name, ours, baseline;
};

std::vector<Comparison>& Comparisons() {
  static std::vector<Comparison> list;
  return list;
}

// The console table as usual, and each run's time per iteration kept by benchmark name.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text: the ratio lines after the table are read by people and scripts alike.
  RecordingReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        times[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};
}  // namespace

bool RegisterComparison(const std::string& name, const std::string& ours,
                        const std::string& baseline) {
  Comparisons().push_back({name, ours, baseline});
  return true;
}

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const Comparison& c : Comparisons()) {
    const auto ours = reporter.times.find(c.ours);
    const auto base = reporter.times.find(c.baseline);
    if (ours == reporter.times.end() || base == reporter.times.end() || base->second <= 0) continue;
    std::printf("ratio %s %.2f\n", c.name.c_str(), ours->second / base->second);
  }
  return 0;
}
