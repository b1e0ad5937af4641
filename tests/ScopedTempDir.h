// A fresh folder that is the current directory while the object lives, for code that opens
// files by bare names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/CurrentDir.h"
#include "tests/TempDir.h"

class ScopedTempDir {
 public:
  ScopedTempDir() : here_(dir_.path()) {}

  const std::filesystem::path& Path() const { return dir_.path(); }

  // Writes a file in the folder and returns its absolute name.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    dir_.Write(name, bytes);
    return dir_.File(name);
  }

 private:
  TempDir dir_;
  CurrentDir here_;
};
