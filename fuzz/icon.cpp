// Arbitrary bytes as an icon file.
#include <cstddef>
#include <cstdint>

#include "app/IconFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TIcon icon;
  if (ParseIcon(data, size, icon)) {
    // Every pixel value must name a colour of the icon's table.
    for (std::uint8_t p : icon.Pixels) {
      if (p >= icon.Colours.size()) __builtin_trap();
    }
  }
  return 0;
}
