// The signals that ask the program to end (SIGTERM, SIGHUP at logout, SIGINT from a terminal):
// each only raises a flag, which the message loop reads. The program then saves what it can and
// ends, and no box waits for an answer meanwhile: nobody is there to give one.
#pragma once

// Installs the handlers, in place of SDL's own (call before SDL_Init).
void CatchEndSignals();

// True once one of them has arrived.
bool EndSignalled();
