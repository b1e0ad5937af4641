/*
 * Keeps the name in a static made at first use; ProgramName's pointer holds until the next
 * SetProgramName.
 */
#include "platform/services/ProgramName.h"

#include <errno.h>

namespace {
std::string& Name() {
  static std::string name = program_invocation_short_name;
  return name;
}
}  // namespace

void SetProgramName(const std::string& name) {
  Name() = name;
}

const char* ProgramName() {
  return Name().c_str();
}
