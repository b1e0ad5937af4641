// The program's icon as an SDL surface: for the window icon and for images showing it.
#pragma once

#include "platform/forms/Forms.h"
#include "platform/sdl/SdlHandles.h"

// 32-bit pixels with alpha: the icon's colours where it is opaque, clear elsewhere. nullptr for
// an empty or inconsistent icon. Pixel values without a colour show black.
SurfaceHandle IconSurface(const TIcon& icon);
