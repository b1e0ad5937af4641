// The scale factor the display asks windows for.
#pragma once

// The whole factor of the X server's Xft.dpi resource (96 dpi being 1), as desktops set it for
// dense screens; 1 when it sets none or the display is not an X display.
int DisplayScaleFactor();
