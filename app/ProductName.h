// The game's names: the application's title, which is also its windows' class, and the name
// and version the version dialog and the command line show.
#pragma once

inline constexpr const char* kApplicationTitle = "Velmorta";
inline constexpr const char* kProductName = "Velmorta var0.35";
