// The name the platform layer's messages on standard error start with ("NAME: ..."): the
// program gives it at start; until then it is the name the program was started by.
#pragma once

#include <string>

void SetProgramName(const std::string& name);
const char* ProgramName();
