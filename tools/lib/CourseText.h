// The course source: a text grid with one character per 32 × 32 cell of the course map.
//
//   ; a comment line (anywhere)
//   origin C R    the cell of the grid's first character: column C, row R (negative values
//                 wrap, so the border the plane shows beyond the course's origin can be drawn)
//   fill X        the symbol of every cell the grid does not cover (default ',')
//   ...grid...    every other line is one row of cells, left to right
//
// The directives come before the first grid row. Rows shorter than the longest are filled.
#pragma once

#include <string>
#include <vector>

#include "engine/TileMap.h"

struct CourseSymbol {
  char symbol;
  int tile;
  const char* picture;  // what the tile shows; what it is to the race: app/Terrain.h
};

// Every symbol a course may use, with its tile number.
const std::vector<CourseSymbol>& CourseLegend();

// Fills `map` from the text; on failure returns false and names the line in `error`.
bool ParseCourseText(const std::string& text, TTileMap& map, std::string& error);
