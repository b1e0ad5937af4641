// A whole race frame as the frame loop runs it (the race job, presentation of the frame before,
// the background pass, the display list) on the real course with the test driver steering,
// with the best run's ghost car and split times on, beside the very same frames with both
// switched off in the INI file. Both drive the best run's own line, so the ghost is drawn under
// the car on every frame and each split is shown for its three seconds; the ratio is what the
// additions cost a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/Unit1.h"
#include "bench/Compare.h"
#include "platform/fake/FakeBackend.h"
#include "tests/CurrentDir.h"
#include "tests/TempDir.h"
#include "tests/autopilot/Autopilot.h"

namespace {

class RaceScene {
 public:
  explicit RaceScene(bool additions) : here_(RunFolder()) {
    form_ = new TForm1(&application_);
    form_->SavePosIni1->SetIniFileName(dir_ / "velmorta.ini");
    form_->GW1->EnsureSurface();
    // The best run: one whole race, stored as the record's run.
    StartRace();
    while (form_->LapsLeft > 0) Frame();
    form_->GW1_6_EndingJob(form_->GW1);
    if (!additions) WriteFile(dir_ / "velmorta.ini", "[Options]\nGhost=0\nSplits=0\n");
    StartRace();
  }

  // One race frame; a finished race starts the next outside the timing.
  void Frame(benchmark::State* state = nullptr) {
    const AutopilotKeys keys =
        pilot_->Steer(PosX + 180, PosY + 192, form_->Speed, form_->CheckPoint);
    fake_->SetKey(vk::Up, keys.up);
    fake_->SetKey(vk::Down, keys.down);
    fake_->SetKey(vk::Left, keys.left);
    fake_->SetKey(vk::Right, keys.right);
    TGW& gw = *form_->GW1;
    form_->GW1_4_MainJob(&gw);
    gw.PresentFrame();
    gw.DrawBG();
    gw.DrawObjects();
    fake_->texts.clear();
    if (state && form_->LapsLeft == 0) {
      state->PauseTiming();
      StartRace();
      state->ResumeTiming();
    }
  }

  bool GhostShown() const { return form_->BestValid && form_->Options.Ghost; }
  const std::uint8_t* Pixels() const { return form_->GW1->FrameBits; }

 private:
  const std::filesystem::path& RunFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(VELMORTA_SOURCE_DIR "/data")) {
      std::filesystem::copy(entry.path(), dir_.path() / entry.path().filename());
    }
    return dir_.path();
  }
  void StartRace() {
    form_->GW1_1_TitleInit(form_->GW1);
    form_->GW1_3_MainInit(form_->GW1);
    form_->StartCount = 3;
    pilot_.emplace([this](int c, int r) {
      return form_->GW1->MapCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
    });
  }

  ScopedFakeBackend fake_;
  TempDir dir_;
  CurrentDir here_;
  TApplication application_;
  TForm1* form_ = nullptr;
  std::optional<Autopilot> pilot_;
};

void RunRace(benchmark::State& state, bool additions) {
  RaceScene scene(additions);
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
}  // namespace

VELMORTA_COMPARE(race_frame_ghost_and_splits, BM_RaceFrameWithGhostAndSplits,
                 BM_RaceFrameWithoutThem);
