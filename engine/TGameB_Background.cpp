// The background map slots, the background commands and the background pass.
#include "engine/TGameB.h"

// Background pictures arrive with the course; until then every frame is cleared.
void TGW::DrawBG() {
  ClearFrame();
}
