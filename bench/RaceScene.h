// A race on the real course as the frame loop runs it, the test driver steering: each frame the
// race job, the presentation of the frame before, the background pass and the display list. The
// best run's ghost car and split times are on or off (one whole race is driven first and stored
// as the record's run, so that with them on the ghost is drawn under the car on every frame and
// each split is shown for its three seconds). The scene is served by the given fake backend,
// installed for its life, which may present the frames its own way.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "app/Unit1.h"
#include "platform/fake/FakeBackend.h"
#include "tests/CurrentDir.h"
#include "tests/TempDir.h"
#include "tests/autopilot/Autopilot.h"

class RaceScene {
 public:
  RaceScene(bool additions, FakeBackend& backend);
  ~RaceScene();
  RaceScene(const RaceScene&) = delete;
  RaceScene& operator=(const RaceScene&) = delete;

  // One race frame; a finished race starts the next outside the timing.
  void Frame(benchmark::State* state = nullptr);

  bool GhostShown() const { return form_->BestValid && form_->Options.Ghost; }
  const std::uint8_t* Pixels() const { return form_->GW1->OffscreenFrame().Pixels(); }

 private:
  struct Installed {
    explicit Installed(Backend& backend) : previous(InstallBackend(&backend)) {}
    ~Installed() { InstallBackend(previous); }
    Backend* previous;
  };
  const std::filesystem::path& RunFolder();
  void StartRace();

  FakeBackend& fake_;
  Installed installed_;
  TempDir dir_;
  CurrentDir here_;
  TApplication application_;
  TForm1* form_ = nullptr;
  std::optional<Autopilot> pilot_;
};
