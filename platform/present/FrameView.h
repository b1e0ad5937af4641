// A non-owning view of an 8-bit frame: width × height pixels, rows `stride` bytes apart.
// Characters and the background are drawn into one (writing only inside it), and the
// presentation shows one, with `colours` naming the colour of each of the 256 pixel values.
#pragma once

#include <cstdint>

#include "platform/present/Palette.h"

struct FrameView {
  std::uint8_t* pixels = nullptr;
  int stride = 0;
  int width = 0;
  int height = 0;
  const PaletteEntry* colours = nullptr;  // for the presentation
  // For the presentation: the picture moved since the frame presented before (the background
  // scrolled), so nearly every row differs and comparing them would find little to leave out.
  bool moved = false;
  // For the presentation: the pixels are those of the frame presented before (its maker drew
  // nothing into it since), so there is nothing to compare or to draw anew.
  bool unchanged = false;
};
