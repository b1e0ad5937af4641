// What waking up costs on this machine: the CPU time a thread is charged for one sleep of a
// frame's length (the game's main thread sleeps once a frame) and of an audio buffer's length
// (SDL's audio thread wakes once per 512 samples at 44.1 kHz). A program that sleeps between its
// frames uses at least this much of a core before doing any work; the counter share_pct says how
// much that is at the sleep's own rate. On a virtual machine it can be many times what the same
// wake costs on bare metal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_WakeAfterSleep(benchmark::State& state) {
  const std::chrono::microseconds period(state.range(0));
  const double cpu_before = ThreadCpuSeconds();
  for (auto _ : state) std::this_thread::sleep_for(period);
  const double cpu = ThreadCpuSeconds() - cpu_before;
  const double slept = static_cast<double>(state.iterations()) * 1e-6 * period.count();
  state.counters["share_pct"] = slept > 0 ? 100.0 * cpu / slept : 0.0;
}
// A frame of 1/60 s and an audio buffer of 512 samples at 44.1 kHz; a fixed count, since the
// time that decides how many iterations Google Benchmark runs is the CPU time, nearly none here.
BENCHMARK(BM_WakeAfterSleep)->Arg(16667)->Arg(11610)->Iterations(30)->Unit(benchmark::kMicrosecond);
}  // namespace
