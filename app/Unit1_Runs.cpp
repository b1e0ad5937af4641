// Runs beyond the race being driven: the replay of a recorded run on its course, and the table
// of finished races. Neither changes a rule of the race; a replay stores nothing.
#include <cstdlib>
#include <iostream>

#include "app/RunTable.h"
#include "app/Terrain.h"
#include "app/Unit1.h"
#include "platform/files/FileLocations.h"

std::int32_t TForm1::ReplayMove() {
  const std::size_t frame = static_cast<std::size_t>(Hundredths(Race.Time));
  // The clock runs as in a race; the frame this one shows is the count it started at.
  Race.Time = NextHundredth(Race.Time);
  if (frame >= Replay.Frames.size()) {
    Race.LapsLeft = 0;
    return Race.Direction;
  }
  const RunFrame& now = Replay.Frames[frame];
  GW1->PutChar("Macine", now.Direction, kCarX, kCarY);
  Race.PrevX = Race.PosX;
  Race.PrevY = Race.PosY;
  Race.PosX = now.X;
  Race.PosY = now.Y;
  // The run holds where the car ended each frame, a wall's put-back included: a frame that
  // stayed put while the car had speed ran into a wall when one lies that far along the
  // heading it turned to.
  const std::int32_t moved =
      std::max(std::abs(Race.PosX - Race.PrevX), std::abs(Race.PosY - Race.PrevY));
  const std::int32_t heading =
      frame + 1 < Replay.Frames.size() ? Replay.Frames[frame + 1].Direction : now.Direction;
  bool wall = false;
  if (moved > 0) {
    ReplaySpeed = moved;
  } else {
    for (std::int32_t step = ReplaySpeed - 1; step <= ReplaySpeed + 1 && !wall; ++step) {
      wall = step > 0 &&
             TerrainOf(TileUnder(CourseMap(), Race.PosX + HeadingStepX(heading) * step,
                                 Race.PosY + HeadingStepY(heading) * step)) == Terrain::Wall;
    }
  }
  if (wall) {
    Say(RaceSound::Wall);
  } else if (TerrainOf(TileUnder(CourseMap(), Race.PosX, Race.PosY)) == Terrain::Boost) {
    Say(RaceSound::Boost);
  }
  // The heading the car turned to on this frame is the one the next frame shows.
  Race.Direction = heading;
  // The checkpoint and the laps come when the run's splits say, on the clock this frame ends at.
  const std::int64_t clock = static_cast<std::int64_t>(frame) + 1;
  const std::size_t lap = static_cast<std::size_t>(kRunLaps - Race.LapsLeft);
  if (lap < kRunLaps && clock == Replay.Splits[2 * lap]) Race.CheckPoint = 1;
  if (lap < kRunLaps && clock == Replay.Splits[2 * lap + 1]) {
    Say(RaceSound::Lap);
    Race.LapsLeft -= 1;
    Race.CheckPoint = 0;
  }
  return now.Direction;
}

void TForm1::AddFinishedRun() {
  if (RunAdded || Replaying || !Options.History) return;
  RunAdded = true;
  RunEntry run;
  run.Date = LocalIsoTime(std::time(nullptr));
  run.Course = ChosenCourse().Id;
  run.Time = Hundredths(Race.Time);
  for (int i = 0; i < kRunSplits; ++i) {
    // A race of more splits than a recording holds (beyond a 32-bit clock) is left out.
    if (!Recording.HasSplit(i)) return;
    run.Splits[static_cast<std::size_t>(i)] = Recording.Run().Splits[static_cast<std::size_t>(i)];
  }
  AppendRun(RecordFile(kRunTableName), run, std::cerr);
}
