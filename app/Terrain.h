// What each tile of the course is to the race: the one table that the race's tile rule, the
// course tools and the course checks read. Tile numbers are those of the course map and of the
// tile sheet in map.bmp.
#pragma once

#include <array>
#include <cstdint>

enum class Terrain : std::uint8_t {
  None,        // no rule: the outfield beyond the walls, and any tile the table does not name
  Slow,        // grass: the top speed falls to kSlowTopSpeed
  Road,        // the top speed falls to kRoadTopSpeed
  Wall,        // the car is put back where it stood before the frame
  Finish,      // the finish line: a lap when the checkpoint was passed
  Reset,       // clears the checkpoint
  Checkpoint,  // sets the checkpoint
  Boost,       // speed and top speed become kBoostSpeed
};

constexpr std::int32_t kSlowTopSpeed = 3;
constexpr std::int32_t kRoadTopSpeed = 7;
constexpr std::int32_t kBoostSpeed = 12;

inline constexpr std::array<Terrain, 24> kTerrainOfTile = {
    Terrain::Slow,        // 0 grass
    Terrain::Finish,      // 1 finish line
    Terrain::Road,        // 2 asphalt
    Terrain::Wall,        // 3 concrete wall
    Terrain::Road,        // 4 asphalt, centre dashes along x
    Terrain::Road,        // 5 asphalt, centre dashes along y
    Terrain::Road,        // 6 asphalt, starting-grid box
    Terrain::Road,        // 7 asphalt, skid marks
    Terrain::Reset,       // 8 checkpoint reset
    Terrain::Checkpoint,  // 9 checkpoint
    Terrain::Boost,       // 10-17 boost strips, right then clockwise
    Terrain::Boost,       //
    Terrain::Boost,       //
    Terrain::Boost,       //
    Terrain::Boost,       //
    Terrain::Boost,       //
    Terrain::Boost,       //
    Terrain::Boost,       //
    Terrain::Wall,        // 18 barrier along x
    Terrain::Wall,        // 19 barrier along y
    Terrain::Wall,        // 20 tyre wall
    Terrain::Wall,        // 21 trees
    Terrain::Wall,        // 22 water
    Terrain::Wall,        // 23 grandstand
};

constexpr Terrain TerrainOf(std::int32_t tile) {
  return tile >= 0 && tile < static_cast<std::int32_t>(kTerrainOfTile.size())
             ? kTerrainOfTile[static_cast<std::size_t>(tile)]
             : Terrain::None;
}
