// The course picture map.bmp: the 32 × 32 tiles of the course, painted in the engine's generated
// palette so that a dither level of 0 loads them without loss.
//
// Tile numbers are the race's terrain codes: 0 grass, 1 finish line, 2 and 4-7 asphalt (plain,
// centre dashes along x and y, starting-grid box, skid marks), 3 and 18-23 walls (concrete,
// barriers along x and y, tyres, trees, water, grandstand), 8 checkpoint reset, 9 checkpoint,
// 10-17 boost strips with arrows for the eight headings (right, then clockwise), and 24 the
// outfield beyond the walls. The sheet is five tiles across.
#pragma once

#include "tools/lib/BmpWriter.h"

constexpr int kTileSheetColumns = 5;
constexpr int kTileSheetTiles = 25;

Picture8 PaintTileSheet();
