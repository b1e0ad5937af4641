// File names: the program's own path and extensions.
#pragma once

#include <string>

// The absolute path of the running executable, or empty when the system does not tell.
std::string ExecutablePath();
// The path with the extension of its last component (from its last dot on) replaced by ext;
// ext is added when the name has none. ChangeFileExt("/a.d/game", ".ini") is "/a.d/game.ini".
std::string ChangeFileExt(const std::string& path, const std::string& ext);
