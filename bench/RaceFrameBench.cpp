// Whole race frames (bench/RaceScene.h). First with the best run's ghost car and split times on,
// beside the very same frames with both switched off in the INI file: the ratio is what the
// additions cost a frame. Then a race frame with its presentation into a real SDL window the way
// the game's window does it (bench/WindowScene.h: compose, keep, expand, stretch, send) beside
// the floor of any presentation of that window, copying the frame and a whole window picture and
// sending all of it.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/Compare.h"
#include "bench/RaceScene.h"
#include "bench/WindowScene.h"

namespace {
using namespace bench_window;

void RunRace(benchmark::State& state, bool additions) {
  FakeBackend backend;
  RaceScene scene(additions, backend);
  if (scene.GhostShown() != additions) state.SkipWithError("the ghost is not as switched");
  for (auto _ : state) {
    scene.Frame(&state);
    benchmark::DoNotOptimize(scene.Pixels());
    benchmark::ClobberMemory();
  }
}

void BM_RaceFrameWithGhostAndSplits(benchmark::State& state) {
  RunRace(state, true);
}
BENCHMARK(BM_RaceFrameWithGhostAndSplits);

void BM_RaceFrameWithoutThem(benchmark::State& state) {
  RunRace(state, false);
}
BENCHMARK(BM_RaceFrameWithoutThem);

// The fake backend with the frames put into the window as the game's window puts them.
class WindowBackend : public FakeBackend {
 public:
  explicit WindowBackend(SDL_Window* window) : window_(window) {}
  void PresentFrame(TControl&, const FrameView& frame) override {
    if (!framebuffer_) framebuffer_.emplace(window_, 1, frame.colours);
    framebuffer_->Present(frame);
  }

 private:
  SDL_Window* window_;
  std::optional<Framebuffer> framebuffer_;
};

void BM_RaceFrameToWindow(benchmark::State& state) {
  SDL_Window* window = TheWindow(state, 1);
  if (!window) return;
  WindowBackend backend(window);
  RaceScene scene(true, backend);
  for (auto _ : state) {
    scene.Frame(&state);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RaceFrameToWindow);
}  // namespace

VELMORTA_COMPARE(race_frame_ghost_and_splits, BM_RaceFrameWithGhostAndSplits,
                 BM_RaceFrameWithoutThem);
VELMORTA_COMPARE(race_frame_vs_window_copy, BM_RaceFrameToWindow, BM_CopyWholeWindow);
