// The program's run on a backend: the application object, the forms and the message loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/Backend.h"

// Installs the backend, creates the main form and the two dialogs, runs the message loop until
// the main window closes and returns the program's exit status.
int RunVelmorta(Backend& backend);

// Opens the display for windows of the given class; ends the program when there is none.
using DisplayOpener = std::function<std::unique_ptr<Backend>(const std::string& window_class)>;

// The whole program: answers the command line, opens the display, settles the game's files and
// runs the game. Nothing is written before the display is open.
int VelmortaMain(int argc, char** argv, const DisplayOpener& open_display);
