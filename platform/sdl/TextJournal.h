// The texts written on a canvas, each a kept text put whole over its rectangle, recorded so
// that a frame writing the same texts in the same order as the frame before can leave them out.
//
// Writing a sequence of such texts makes every pixel it covers that of the last text covering
// it, whatever was there: written again over its own result, the sequence changes nothing. So
// while the canvas is the result of the recorded sequence, a frame's writes that repeat it in
// order are left out; at the first that parts from it, or when the canvas is read (or the frame
// ends) part way through, the writes left out so far are made first, and the canvas is what
// writing everything would have made. They need be made only where the recorded writes from
// there on lay: everywhere else the canvas shows their result already, and where those lay the
// writes left out show again as they would have.
#pragma once

#include <array>
#include <cstddef>
#include <span>

class TextJournal {
 public:
  // A rectangle of the canvas at its designed size.
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Area&) const = default;
  };
  struct Write {
    Area area;              // the place and size of the text
    void* text = nullptr;   // the kept text, put at the designed size
    void* sharp = nullptr;  // and on the sharp canvas, if there is one
    bool operator==(const Write&) const = default;
  };
  // Writes to make in order: the first `clipped` of them (the ones left out) only inside
  // `within`, the others whole.
  struct Writes {
    std::span<const Write> writes;
    std::size_t clipped = 0;
    Area within;
  };

  // The writes to make now for the write asked for: none when it repeats the recorded one it
  // comes to, else the ones left out before it and then itself.
  Writes Put(const Write& write);
  // The canvas is about to be read: the writes to make first.
  Writes Settle();
  // A frame ends once the writes returned are made; the next frame's are compared from the
  // first recorded.
  Writes EndFrame();
  // Once the writes Settle returns are made: the canvas changed otherwise, or the kept texts
  // went, and the record says nothing any more.
  void Forget();

 private:
  // More than a window writes in a frame (the strip writes five texts). Beyond, the first are
  // let go: the canvas is also the result of the later part of a sequence alone.
  static constexpr std::size_t kMax = 32;
  void Append(const Write& write);
  // Ends the record after the writes repeated so far: they are to be made again where the
  // recorded ones after them lay.
  Writes PartFromRecord();

  std::array<Write, kMax> recorded_{};
  std::size_t count_ = 0;
  std::size_t matched_ = 0;  // recorded writes repeated and left out in this frame
  bool comparing_ = false;   // this frame's writes so far repeated the record
};
