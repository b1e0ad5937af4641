// Runs beyond the race being driven: the replay of a recorded run on its course, and the table
// of finished races. Neither changes a rule of the race; a replay stores nothing.
#include <cstdlib>
#include <iostream>

#include "app/RunTable.h"
#include "app/Terrain.h"
#include "app/Unit1.h"
#include "platform/files/FileLocations.h"

namespace {
constexpr int kCarX = 180;
constexpr int kCarY = 192;
// A heading's step along x and y, by its number 1..8.
constexpr std::int32_t kStepX[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};
constexpr std::int32_t kStepY[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
}  // namespace

std::int32_t TForm1::TileUnder(std::int32_t x, std::int32_t y) {
  // The cell as the race finds it: the quotient truncated toward zero, its size, its low bits.
  return GW1->MapCell(static_cast<std::uint8_t>(std::abs((x + kCarX) / 32)),
                      static_cast<std::uint8_t>(std::abs((y + kCarY) / 32)));
}

std::int32_t TForm1::ReplayMove() {
  const std::size_t frame = static_cast<std::size_t>(Hundredths(BestTime{Min, Sec, Cent}));
  if (frame >= Replay.Frames.size()) {
    LapsLeft = 0;
    return Direction;
  }
  const RunFrame& now = Replay.Frames[frame];
  GW1->PutChar("Macine", now.Direction, kCarX, kCarY);
  PrevX = PosX;
  PrevY = PosY;
  PosX = now.X;
  PosY = now.Y;
  // The run holds where the car ended each frame, a wall's put-back included: a frame that
  // stayed put while the car had speed ran into a wall when one lies that far along the
  // heading it turned to.
  const std::int32_t moved = std::max(std::abs(PosX - PrevX), std::abs(PosY - PrevY));
  const std::int32_t heading =
      frame + 1 < Replay.Frames.size() ? Replay.Frames[frame + 1].Direction : now.Direction;
  bool wall = false;
  if (moved > 0) {
    ReplaySpeed = moved;
  } else {
    for (std::int32_t step = ReplaySpeed - 1; step <= ReplaySpeed + 1 && !wall; ++step) {
      wall = step > 0 && TerrainOf(TileUnder(PosX + kStepX[heading] * step,
                                             PosY + kStepY[heading] * step)) == Terrain::Wall;
    }
  }
  if (wall) {
    PlayWave(kWaveKabe);
  } else if (TerrainOf(TileUnder(PosX, PosY)) == Terrain::Boost) {
    PlayWave(kWaveUiin);
  }
  // The heading the car turned to on this frame is the one the next frame shows.
  Direction = heading;
  // The checkpoint and the laps come when the run's splits say, on the clock this frame ends at.
  const std::int64_t clock = static_cast<std::int64_t>(frame) + 1;
  const std::size_t lap = static_cast<std::size_t>(kRunLaps - LapsLeft);
  if (lap < kRunLaps && clock == Replay.Splits[2 * lap]) CheckPoint = 1;
  if (lap < kRunLaps && clock == Replay.Splits[2 * lap + 1]) {
    PlayWave(kWaveYeah);
    LapsLeft -= 1;
    CheckPoint = 0;
  }
  return now.Direction;
}

void TForm1::AddFinishedRun() {
  if (RunAdded || Replaying || !Options.History) return;
  RunAdded = true;
  RunEntry run;
  run.Date = LocalIsoTime(std::time(nullptr));
  run.Course = ChosenCourse().Id;
  run.Time = Hundredths(BestTime{Min, Sec, Cent});
  for (int i = 0; i < kRunSplits; ++i) {
    // A race of more splits than a recording holds (beyond a 32-bit clock) is left out.
    if (!Recording.HasSplit(i)) return;
    run.Splits[static_cast<std::size_t>(i)] = Recording.Run().Splits[static_cast<std::size_t>(i)];
  }
  AppendRun(RecordFile(kRunTableName), run, std::cerr);
}
