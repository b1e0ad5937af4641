// Runs every benchmark, then prints one "ratio NAME X" line per registered comparison, X from
// the medians of the repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// The console table as usual, and each benchmark's time per iteration kept by name: the median
// of its repetitions, so that one disturbed repetition does not move a ratio.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text: the ratio lines after the table are read by people and scripts alike.
  RecordingReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        repetitions_[name].push_back(run.GetAdjustedCPUTime());
      } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The median time of a benchmark, or 0 when it did not run.
  double Median(const std::string& name) {
    if (const auto it = medians_.find(name); it != medians_.end()) return it->second;
    const auto it = repetitions_.find(name);
    if (it == repetitions_.end() || it->second.empty()) return 0;
    std::vector<double>& times = it->second;
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  }

 private:
  std::map<std::string, std::vector<double>> repetitions_;
  std::map<std::string, double> medians_;
};
}  // namespace

bool RegisterComparison(const std::string& name, const std::string& ours,
                        const std::string& baseline) {
  Comparisons().push_back({name, ours, baseline});
  return true;
}

int main(int argc, char** argv) {
  // Five repetitions of each benchmark unless told otherwise; the table shows their summary.
  std::vector<char*> args(argv, argv + argc);
  const bool repetitions_given = std::any_of(args.begin() + 1, args.end(), [](const char* a) {
    return std::string(a).starts_with("--benchmark_repetitions");
  });
  std::string repetitions = "--benchmark_repetitions=5";
  std::string summary = "--benchmark_report_aggregates_only=true";
  if (!repetitions_given) {
    args.push_back(repetitions.data());
    args.push_back(summary.data());
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const Comparison& c : Comparisons()) {
    const double ours = reporter.Median(c.ours);
    const double base = reporter.Median(c.baseline);
    if (ours <= 0 || base <= 0) continue;
    std::printf("ratio %s %.2f\n", c.name.c_str(), ours / base);
  }
  return 0;
}
