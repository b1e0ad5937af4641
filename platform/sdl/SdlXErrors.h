// Errors the X server answers a request of the program with.
//
// Xlib's own handler ends the program at the first one. None of them need end a game (the usual
// one is a message to a window that has just gone), so each is reported on stderr instead and
// the program goes on; a run of them (a request repeated every frame) is cut to its first lines.
// The loss of the connection itself still ends the program, as nothing can be shown without it.
#pragma once

#include <string>

// Installs the handler for every X connection of the program, SDL's included. Installed before
// the display is opened, it is the one SDL's own handler (which restores the screen's mode)
// hands each error on to.
void InstallXErrorHandler();

// What is told of one error: its name and the request's as Xlib gives them, the request's major
// and minor codes and the resource it named.
struct XErrorFacts {
  std::string error;
  std::string request;
  int major = 0;
  int minor = 0;
  unsigned long resource = 0;
};

// The line reported for the nth error of the program (counted from 1): the error itself for the
// first ones, then once that further ones go unreported, then nothing (an empty line).
std::string XErrorLine(const XErrorFacts& facts, int nth);
