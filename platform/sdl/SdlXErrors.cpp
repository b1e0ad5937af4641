/*
 * Turns X errors into lines on stderr and lets the program go on. InstallXErrorHandler makes
 * ReportXError the handler, which looks up the texts and counts the error. XErrorLine then decides
 * by that count what is printed.
 */
#include "platform/sdl/SdlXErrors.h"
#include "platform/services/ProgramName.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace {
constexpr int kErrorsReported = 20;

int ReportXError(Display* display, XErrorEvent* event) {
  // SDL reaches the server from more than one thread.
  static std::atomic<int> errors{0};
  char error[160];
  XGetErrorText(display, event->error_code, error, sizeof error);
  char code[16];
  // The database lists requests under their number as text. The same text is the fallback, so an
  // unlisted request 150 shows as "150".
  std::snprintf(code, sizeof code, "%d", event->request_code);
  char request[160];
  XGetErrorDatabaseText(display, "XRequest", code, code, request, sizeof request);
  const std::string line = XErrorLine(
      XErrorFacts{error, request, event->request_code, event->minor_code, event->resourceid},
      ++errors);
  if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
  return 0;
}
}  // namespace

void InstallXErrorHandler() {
  XSetErrorHandler(&ReportXError);
}

std::string XErrorLine(const XErrorFacts& facts, int nth) {
  // Errors 1 to 20 are told in full, the 21st gives the notice, the 22nd nothing.
  if (nth > kErrorsReported + 1) return "";
  if (nth == kErrorsReported + 1) {
    return std::string(ProgramName()) + ": further errors of the X server are not reported";
  }
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, " (%d.%d) on 0x%lx", facts.major, facts.minor,
                facts.resource);
  return std::string(ProgramName()) + ": the X server reported an error, ignored: " + facts.error +
         " in " + facts.request + numbers;
}
