// A frame palette of 16 colours for the picture targets: the loaders do the same work for any
// palette, and 16 entries make each nearest-colour lookup a sixteenth of the cost of 256.
#pragma once

#include "engine/TGameB.h"
#include "platform/present/Palette.h"

inline const TLogPalette& SmallPalette() {
  static const TLogPalette palette = [] {
    PaletteEntry entries[16];
    for (int i = 0; i < 16; ++i) entries[i] = TGW::GeneratedColour(16 * i);
    return TLogPalette(entries, 16);
  }();
  return palette;
}
