// The off-screen frame: Width() × Height() palette indices, top row first, rows RowLength()
// bytes apart. It owns its pixels, allocated once when it is built and kept for its life; the
// drawing passes and the presentation reach them through the views it hands out, so all of
// them walk the rows at the one length the pixels were laid out with.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/present/FrameView.h"

class Frame {
 public:
  // No frame yet: 0 × 0, no pixels.
  Frame() = default;
  // A frame whose size is not positive, or too large to address, keeps its size but gets no
  // pixels; nothing is drawn into it or shown from it then.
  Frame(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int RowLength() const { return width_; }
  bool HasPixels() const { return pixels_ != nullptr; }
  std::uint8_t* Pixels() { return pixels_.get(); }
  const std::uint8_t* Pixels() const { return pixels_.get(); }
  // The pixel at column x, row y, both inside the frame.
  std::uint8_t At(int x, int y) const { return pixels_[Offset(x, y)]; }

  // The whole frame, to draw into.
  FrameView View() { return FrameView{pixels_.get(), RowLength(), width_, height_}; }
  // Its top-left width × height corner, cut to the frame, rows at the frame's row length.
  FrameView Corner(int width, int height);

 private:
  std::size_t Offset(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(RowLength()) +
           static_cast<std::size_t>(x);
  }

  std::unique_ptr<std::uint8_t[]> pixels_;
  int width_ = 0;
  int height_ = 0;
};
