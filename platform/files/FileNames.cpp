/*
 * Finds the running executable through /proc and swaps file extensions by plain string work.
 */
#include "platform/files/FileNames.h"

#include <unistd.h>

#include <vector>

std::string ExecutablePath() {
  // The link's target may be longer than any fixed buffer: grow until it fits.
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return std::string();
    // readlink cuts a long target without an error, so a completely filled buffer may hold only
    // part of it.
    if (static_cast<std::size_t>(n) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(n));
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  // In "/a.d/game" the last dot, at 2, lies before the name, at 5, so it belongs to the folder.
  if (dot == std::string::npos || dot < name) return path + ext;
  return path.substr(0, dot) + ext;
}
