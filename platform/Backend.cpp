/*
 * Keeps the installed backend, without which TheBackend aborts the program, and waits out clock
 * ticks.
 */
#include "platform/Backend.h"

#include <cstdio>
#include <cstdlib>

namespace {
Backend* g_backend = nullptr;
}

Backend& TheBackend() {
  if (!g_backend) {
    std::fputs("velmorta: no platform backend installed\n", stderr);
    std::abort();
  }
  return *g_backend;
}

Backend* InstallBackend(Backend* backend) {
  Backend* previous = g_backend;
  g_backend = backend;
  return previous;
}

void Backend::WaitUntilTick(std::uint32_t due) {
  // The signed difference survives the wrap: now 0xFFFFFFFE and due 1 give -3, still waiting.
  for (std::uint32_t now = TickCount(); static_cast<std::int32_t>(now - due) < 0;
       now = TickCount()) {
    WaitForTickAfter(now);
  }
}
