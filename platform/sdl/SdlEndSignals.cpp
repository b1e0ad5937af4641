/*
 * Reduces each caught signal to one sig_atomic_t store, polled later through EndSignalled.
 */
#include "platform/sdl/SdlEndSignals.h"

#include <SDL.h>
#include <signal.h>

#include <initializer_list>

namespace {
volatile sig_atomic_t end_signalled = 0;

void OnEndSignal(int) {
  end_signalled = 1;
}
}  // namespace

void CatchEndSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls that can be restarted resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

bool EndSignalled() {
  return end_signalled != 0;
}
