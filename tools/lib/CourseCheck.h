// The course check: a course map read by the race's tile rules (app/Terrain.h), cell by cell.
// A car moves at most 13 pixels along each axis in a frame (a boost's 12, plus one where no
// limit applies), less than a cell, so from one frame to the next its cell changes by at most one
// column and one row; the checks walk those steps. Cells beyond the 256 × 256 map count as
// walls here; CheckEnclosed reports any reachable cell at the map's border, from which the car
// could step beyond it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Terrain.h"
#include "engine/TileMap.h"

struct CourseCell {
  int column = 0;
  int row = 0;
  friend bool operator==(const CourseCell&, const CourseCell&) = default;
  friend auto operator<=>(const CourseCell&, const CourseCell&) = default;
};

// The cell of a course point (the car's reference point).
CourseCell CellOfPoint(int x, int y);

struct FastestLap {
  double frames = -1;          // the fastest counted lap from the start, -1 when none (or its
                               // length in cells, measured by LapCost::Cells)
  std::vector<Terrain> bands;  // the line tiles (finish, reset, checkpoint) entered, in order
};

// The fastest drive from the start to a counted lap: a straight step costs 32 / speed frames, a
// diagonal one 32 / (speed - 1) (a held diagonal moves speed - 1 along each axis), and a
// diagonal step is taken only where both cells beside it are free, so the car does not brush a
// wall's corner. With on_grass false the drive keeps off the slow ground: the circuit as its
// road lays it out. Measured by LapCost::Cells, a step costs its length instead (1, or 1.414 for
// a diagonal), so the lap found is the shortest way to count one, whatever its time.
enum class LapCost { Frames, Cells };
FastestLap FindFastestLap(const TTileMap& map, CourseCell start, bool on_grass = true,
                          LapCost measure = LapCost::Frames);

// Every cell the car can reach from the start lies inside the map's border and has a terrain.
// Returns the first fault, or an empty text; `reached` counts the cells.
std::string CheckEnclosed(const TTileMap& map, CourseCell start, int& reached);

// Calls `counted` for every step, in every state the car can be in, that counts a lap: from the
// cell `from` onto the finish line's cell `to`.
void ForEachCountedStep(const TTileMap& map, CourseCell start,
                        const std::function<void(CourseCell from, CourseCell to)>& counted);
