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
