// The last 8-bit frame a window was given, kept so that the window can be drawn anew at any time
// without the program's help, and the rows in which a new frame differs from it: a frame that
// changes nothing has nothing to draw and nothing to send to the screen. A frame taken whole is
// copied past the cache: while it is presented, the frame itself is the one to read.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/present/FrameView.h"

class KeptFrame {
 public:
  // Keeps the frame's pixels; returns the rows that differ from those kept before, the first and
  // one past the last (equal when none differ). Every row counts as changed after a change of
  // size, and, uncompared, where the frame says that it differs everywhere (`frame.moved`); none,
  // uncompared, where it says that it is the frame taken before (`frame.unchanged`).
  std::pair<int, int> Take(const FrameView& frame);

  const std::uint8_t* Pixels() const { return pixels_.data(); }
  bool Empty() const { return pixels_.empty(); }
  int Width() const { return width_; }  // also the row length of Pixels()
  int Height() const { return height_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;  // rows of width_ bytes
};
