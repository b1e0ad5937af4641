// The game's files as the checkout ships them. VELMORTA_TEST_DATA names a copy of them instead,
// for a run as another user, who may not be allowed into the checkout.
#pragma once

#include <cstdlib>
#include <filesystem>

inline std::filesystem::path ShippedData() {
  const char* copy = std::getenv("VELMORTA_TEST_DATA");
  if (copy != nullptr && *copy != '\0') return copy;
  return VELMORTA_SOURCE_DIR "/data";
}
