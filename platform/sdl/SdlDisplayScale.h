// The scale factor the display asks windows for.
#pragma once

#include <future>

// The whole factor of the X server's Xft.dpi resource (96 dpi being 1), as desktops set it for
// dense screens; 1 when it sets none or the display is not an X display.
int DisplayScaleFactor();

// DisplayScaleFactor asked on a thread of its own once the display is open: the connection it
// reads the resource through costs the X server a few round trips to set up, which would
// otherwise delay the first window while the program builds its forms.
class DisplayScaleAsked {
 public:
  DisplayScaleAsked();
  // The factor; the first call waits for the answer.
  int Factor();

 private:
  std::future<int> answer_;
  int factor_ = 1;  // once answered
};
