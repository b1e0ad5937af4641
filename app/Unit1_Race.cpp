// The race on the form: its setup, the race frame with its start sequence, and the start
// sequence's timer tick. The rules of a racing frame are the race's step (app/Race.h).
#include "app/Unit1.h"

void TForm1::GW1_3_MainInit(TObject*) {
  Race.LapsLeft = kRaceLaps;
  R1->SetEnabled(true);
  TimDef->SetEnabled(false);
  const Course& course = ChosenCourse();
  if (course.Cells) {
    GW1->PutMap(-1, *course.Cells);
    Race.Direction = course.Heading;
  } else {
    GW1->LoadMap(-1, MapFile);
  }
  // The course point (StartX, StartY) lies under the car; the designed start is PosX 128,
  // PosY -96.
  Race.PosX = course.StartX - kCarX;
  Race.PosY = course.StartY - kCarY;
  // The course's name gives the strip's place back to the split times.
  ClearSplit();
  Replaying = ReplayPending;
  ReplayPending = false;
  ReplaySpeed = 0;
  StartRunTracking();
}

void TForm1::GW1_4_MainJob(TObject*) {
  const std::int32_t state = StartCount.load();
  if (state == 0) {
    Timer1->SetEnabled(true);
    DrawClock();
    WriteLaps();
    GW1->SetBG(CourseBG, Race.PosX, Race.PosY);
    GW1->PutChar("Macine", Race.Direction, kCarX, kCarY);
    GW1->PutBlendChar("Ready", 1, kCarX, kCarY, 100);
    PlayWave(kWaveReady);
    return;
  }
  if (state == 1) {
    DrawClock();
    WriteLaps();
    GW1->SetBG(CourseBG, Race.PosX, Race.PosY);
    GW1->PutChar("Macine", Race.Direction, kCarX, kCarY);
    GW1->PutChar("Ready", 2, kCarX, kCarY);
    return;
  }

  // The start ends on the first racing frame while the start timer still runs, so a frame gap
  // that carried the count past 2 still says "Go" and stops the timer.
  if (Timer1->Enabled()) {
    PlayWave(kWaveGo);
    Timer1->SetEnabled(false);
    StartCount = 3;
  }
  const RaceState before = Race;
  const std::int32_t shown_direction = Replaying ? ReplayMove() : RaceMove();
  WriteLaps();
  GW1->SetBG(CourseBG, Race.PosX, Race.PosY);
  DrawClock();
  TrackRacingFrame(shown_direction, before);
  if (Race.LapsLeft == 0) GW1->StartEnding();
}

std::int32_t TForm1::RaceMove() {
  const std::int32_t shown_direction = Race.Direction;
  GW1->PutChar("Macine", Race.Direction, kCarX, kCarY);
  UpdateInput();
  const RaceStep step = Step(Race, HeldKeys(), CourseMap());
  Race = step.Next;
  Say(step.Sound);
  return shown_direction;
}

void TForm1::Say(RaceSound sound) {
  switch (sound) {
    case RaceSound::Wall:
      PlayWave(kWaveKabe);
      break;
    case RaceSound::Boost:
      PlayWave(kWaveUiin);
      break;
    case RaceSound::Lap:
      PlayWave(kWaveYeah);
      break;
    case RaceSound::None:
      break;
  }
}

RaceKeys TForm1::HeldKeys() const {
  return RaceKeys{InputDown(isUp), InputDown(isDown), InputDown(isLeft), InputDown(isRight)};
}

void TForm1::Timer1Timer(TObject*) {
  StartCount.fetch_add(1);
}
