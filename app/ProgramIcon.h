// The program icon, embedded in the executable: shown in the window and the version dialog.
#pragma once

#include "platform/forms/Forms.h"

// The icon of app/res/Velmorta.ico; an empty icon if it is missing or damaged.
TIcon LoadProgramIcon();
