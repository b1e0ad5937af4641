// The race: its setup, the race frame, steering, and the start sequence's timer tick.
#include "app/Terrain.h"
#include "app/Unit1.h"

std::int32_t PosX = 0;
std::int32_t PosY = 0;

namespace {
// The screen position of the car and of the start signs.
constexpr int kCarX = 180;
constexpr int kCarY = 192;
}  // namespace

void TForm1::GW1_3_MainInit(TObject*) {
  LapsLeft = 3;
  R1->SetEnabled(true);
  TimDef->SetEnabled(false);
  const Course& course = ChosenCourse();
  if (course.Cells) {
    GW1->PutMap(-1, *course.Cells);
    Direction = course.Heading;
  } else {
    GW1->LoadMap(-1, MapFile);
  }
  // The course point (StartX, StartY) lies under the car; the designed start is PosX 128,
  // PosY -96.
  PosX = course.StartX - kCarX;
  PosY = course.StartY - kCarY;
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
    GW1->SetBG(CourseBG, PosX, PosY);
    GW1->PutChar("Macine", Direction, kCarX, kCarY);
    GW1->PutBlendChar("Ready", 1, kCarX, kCarY, 100);
    PlayWave(kWaveReady);
    return;
  }
  if (state == 1) {
    DrawClock();
    WriteLaps();
    GW1->SetBG(CourseBG, PosX, PosY);
    GW1->PutChar("Macine", Direction, kCarX, kCarY);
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
  const std::int32_t laps_before = LapsLeft;
  const std::int32_t checkpoint_before = CheckPoint;
  const std::int32_t shown_direction = Replaying ? ReplayMove() : RaceMove();
  WriteLaps();
  GW1->SetBG(CourseBG, PosX, PosY);
  AdvanceClock();
  DrawClock();
  TrackRacingFrame(shown_direction, laps_before, checkpoint_before);
  if (LapsLeft == 0) GW1->StartEnding();
}

std::int32_t TForm1::RaceMove() {
  const std::int32_t shown_direction = Direction;
  GW1->PutChar("Macine", Direction, kCarX, kCarY);
  PrevX = PosX;
  PrevY = PosY;
  if (KeyFlag == 0) {
    Coast();
  } else {
    Accelerate();
  }
  UpdateInput();
  KeyPush();
  CellX = std::abs((PosX + 180) / 32);
  CellY = std::abs((PosY + 192) / 32);
  ApplyTile(GW1->MapCell(static_cast<std::uint8_t>(CellX), static_cast<std::uint8_t>(CellY)));
  return shown_direction;
}

void TForm1::Coast() {
  if (Speed > 0 && SlowCount == 3) {
    SlowCount = 0;
    Speed -= 1;
  }
  if (++SlowCount == 4) SlowCount = 0;
  if (Direction == 6 || Direction == 7 || Direction == 8) PosY -= Speed;
  if (Direction == 2 || Direction == 3 || Direction == 4) PosY += Speed;
  if (Direction == 4 || Direction == 5 || Direction == 6) PosX -= Speed;
  if (Direction == 1 || Direction == 2 || Direction == 8) PosX += Speed;
}

void TForm1::Accelerate() {
  // Equality is allowed, so the speed may reach TopSpeed + 1 until a limiting tile is reached.
  if (Speed <= TopSpeed && AccelCount == 12) {
    SlowCount = 0;
    Speed += 1;
  }
  if (++AccelCount == 13) AccelCount = 0;
  KeyFlag = 0;
}

void TForm1::KeyPush() {
  const bool up = InputDown(isUp);
  const bool down = InputDown(isDown);
  const bool left = InputDown(isLeft);
  const bool right = InputDown(isRight);
  const std::int32_t diagonal = Speed - 1;
  auto move = [this](std::int32_t dx, std::int32_t dy, std::int32_t direction) {
    PosX += dx;
    PosY += dy;
    Direction = direction;
    KeyFlag = 1;
  };
  if (left && down) {
    move(-diagonal, diagonal, 4);
  } else if (right && down) {
    move(diagonal, diagonal, 2);
  } else if (left && up) {
    move(-diagonal, -diagonal, 6);
  } else if (right && up) {
    move(diagonal, -diagonal, 8);
  } else {
    if (up) move(0, -Speed, 7);
    if (down) move(0, Speed, 3);
    if (left) move(-Speed, 0, 5);
    if (right) move(Speed, 0, 1);
  }
}

void TForm1::ApplyTile(std::int32_t tile) {
  auto limit = [this](std::int32_t top) {
    TopSpeed = top;
    if (Speed > top) Speed = top;
  };
  switch (TerrainOf(tile)) {
    case Terrain::Slow:
      limit(kSlowTopSpeed);
      break;
    case Terrain::Finish:
      if (CheckPoint == 1) {
        PlayWave(kWaveYeah);
        LapsLeft -= 1;
        CheckPoint = 0;
      }
      break;
    case Terrain::Road:
      limit(kRoadTopSpeed);
      break;
    case Terrain::Wall:
      PosX = PrevX;
      PosY = PrevY;
      PlayWave(kWaveKabe);
      break;
    case Terrain::Reset:
      if (CheckPoint == 1) CheckPoint = 0;
      break;
    case Terrain::Checkpoint:
      if (CheckPoint == 0) CheckPoint = 1;
      break;
    case Terrain::Boost:
      TopSpeed = kBoostSpeed;
      Speed = kBoostSpeed;
      PlayWave(kWaveUiin);
      break;
    case Terrain::None:
      break;
  }
}

void TForm1::AdvanceClock() {
  Cent += 1;
  if (Cent == 100) {
    Sec += 1;
    Cent = 0;
  }
  if (Sec == 60) {
    Min += 1;
    Sec = 0;
  }
}

void TForm1::Timer1Timer(TObject*) {
  StartCount.fetch_add(1);
}
