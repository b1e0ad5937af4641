// The operating-system side of the platform layer, whole.
//
// The form and control classes of platform/ hold their properties themselves and turn to the
// installed backend's services for everything that needs the clock, the input devices, the
// window system, the display or the sound device: one interface each, in a header each
// (Clock.h, Input.h, Windows.h, Presentation.h, Sound.h), so that a caller names only the
// service it needs and a test driver can stand in for one service alone. The real backend
// (platform/sdl) runs on SDL2, SDL2_ttf, SDL2_mixer and fontconfig; the fake backend
// (platform/fake) serves the unit tests with a controllable clock, scripted input and recorded
// output. Nothing above platform/ names a backend type: the program installs one at start, the
// tests install the fake.
#pragma once

#include "platform/services/Clock.h"
#include "platform/services/Input.h"
#include "platform/services/Presentation.h"
#include "platform/services/Sound.h"
#include "platform/services/Windows.h"

// A whole system: what the real and the fake backends implement.
class Backend : public ClockService,
                public InputService,
                public WindowService,
                public PresentationService,
                public SoundService {};

// Installed by the program or a test before any form; returns the backend installed before.
Backend* InstallBackend(Backend* backend);
