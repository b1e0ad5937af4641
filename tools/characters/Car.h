// The player's car seen from above, drawn about its centre. At scale 1 it is 26 pixels long and
// 14 wide; `angle` turns it clockwise from facing right.
#pragma once

#include "tools/characters/Canvas.h"

void DrawCar(Canvas& canvas, float cx, float cy, float angle, float scale);
