// The game's names: the application's title, which is also its windows' class, the name and
// version the version dialog and the command line show, and the program's own name, which its
// messages start with and its folders and message catalogue are called.
#pragma once

inline constexpr const char* kProgramName = "velmorta";
inline constexpr const char* kApplicationTitle = "Velmorta";
inline constexpr const char* kProductName = "Velmorta var0.35";
