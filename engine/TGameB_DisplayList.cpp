// The display list and the character drawers.
#include "engine/TGameB.h"

// Characters arrive with the character banks; until then a frame has none to draw.
void TGW::DrawObjects() {}
