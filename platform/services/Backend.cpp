#include "platform/services/Backend.h"
#include "platform/services/ProgramName.h"

#include <cstdio>
#include <cstdlib>

namespace {
Backend* g_backend = nullptr;
InputService* g_input = nullptr;
ClockService* g_clock = nullptr;

Backend& Installed() {
  if (!g_backend) {
    std::fprintf(stderr, "%s: no platform backend installed\n", ProgramName());
    std::abort();
  }
  return *g_backend;
}
}  // namespace

ClockService& TheClock() {
  if (g_clock) return *g_clock;
  return Installed();
}

InputService& TheInput() {
  if (g_input) return *g_input;
  return Installed();
}

WindowService& TheWindows() {
  return Installed();
}

PresentationService& ThePresentation() {
  return Installed();
}

SoundService& TheSound() {
  return Installed();
}

Backend* InstallBackend(Backend* backend) {
  Backend* previous = g_backend;
  g_backend = backend;
  return previous;
}

// The signed difference survives the wrap: now 0xFFFFFFF0 and due 0x10 give -32, so it waits on.
void ClockService::WaitUntilTick(std::uint32_t due) {
  for (std::uint32_t now = TickCount(); static_cast<std::int32_t>(now - due) < 0;
       now = TickCount()) {
    WaitForTickAfter(now);
  }
}

InputService* InstallInput(InputService* input) {
  InputService* previous = g_input;
  g_input = input;
  return previous;
}

ClockService* InstallClock(ClockService* clock) {
  ClockService* previous = g_clock;
  g_clock = clock;
  return previous;
}
