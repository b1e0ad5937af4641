// The program's run on a backend: the application object, the forms and the message loop.
#pragma once

#include "platform/Backend.h"

// Installs the backend, creates the main form and the two dialogs, runs the message loop until
// the main window closes and returns the program's exit status.
int RunVelmorta(Backend& backend);
