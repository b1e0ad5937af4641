// Files embedded in the executable at build time (the waves and the icon of app/res/).
#pragma once

#include <cstddef>
#include <string_view>

struct EmbeddedFile {
  const char* name;
  const unsigned char* data;
  std::size_t size;
};

// The embedded file of that name (as in app/res/), or nullptr.
const EmbeddedFile* FindResource(std::string_view name);
