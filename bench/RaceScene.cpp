/*
 * Drives the game's form through races without a player. The constructor runs one race to its end,
 * passes it to the ending job and starts another. Frame then advances that race by one step, and
 * StartRace sets up the form and a new driver each time.
 */
#include "bench/RaceScene.h"

#include <filesystem>

// Member order matters: the backend is installed and dir_ exists before RunFolder fills it and
// here_ takes its path.
RaceScene::RaceScene(bool additions, FakeBackend& backend)
    : fake_(backend), installed_(backend), here_(RunFolder()) {
  form_ = new TForm1(&application_);
  form_->SavePosIni1->SetIniFileName(dir_ / "velmorta.ini");
  form_->GW1->EnsureSurface();
  StartRace();
  while (form_->Race.LapsLeft > 0) Frame();
  form_->GW1_6_EndingJob(form_->GW1);
  if (!additions) WriteFile(dir_ / "velmorta.ini", "[Options]\nGhost=0\nSplits=0\n");
  StartRace();
}

// The forms go with the application, before the backend is taken away.
RaceScene::~RaceScene() = default;

// Without a state a finished race is left at zero laps, which ends the constructor's loop.
void RaceScene::Frame(benchmark::State* state) {
  const AutopilotKeys keys = pilot_->Steer(form_->Race);
  fake_.SetKey(vk::Up, keys.up);
  fake_.SetKey(vk::Down, keys.down);
  fake_.SetKey(vk::Left, keys.left);
  fake_.SetKey(vk::Right, keys.right);
  TGW& gw = *form_->GW1;
  form_->GW1_4_MainJob(&gw);
  gw.PresentFrame();
  gw.DrawBG();
  gw.DrawObjects();
  fake_.texts.clear();
  if (state && form_->Race.LapsLeft == 0) {
    state->PauseTiming();
    StartRace();
    state->ResumeTiming();
  }
}

const std::filesystem::path& RaceScene::RunFolder() {
  for (const auto& entry : std::filesystem::directory_iterator(VELMORTA_SOURCE_DIR "/data")) {
    std::filesystem::copy(entry.path(), dir_.path() / entry.path().filename());
  }
  return dir_.path();
}

void RaceScene::StartRace() {
  form_->GW1_1_TitleInit(form_->GW1);
  form_->GW1_3_MainInit(form_->GW1);
  form_->StartCount = 3;
  pilot_.emplace([this](int c, int r) {
    return form_->GW1->MapCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r));
  });
}
