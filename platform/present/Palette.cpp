/*
 * Keeps a palette's colours in a fixed array of 256, of which the first count_ are in use, and
 * searches those one by one for the nearest match.
 */
#include "platform/present/Palette.h"

#include <algorithm>

TLogPalette::TLogPalette(const PaletteEntry* entries, int count) {
  count_ = std::clamp(count, 0, 256);
  std::copy(entries, entries + count_, entries_.begin());
}

void TLogPalette::SetEntries(int start, int count, const PaletteEntry* entries) {
  for (int i = 0; i < count && start + i < count_; ++i) {
    // A negative start skips leading entries but keeps the pairing: with start -2, entries[2]
    // lands in slot 0.
    if (start + i >= 0) entries_[static_cast<std::size_t>(start + i)] = entries[i];
  }
}

void TLogPalette::Resize(int count) {
  const int n = std::clamp(count, 0, 256);
  // Slots regained after a shrink still hold their old colours, so they are zeroed here.
  for (int i = count_; i < n; ++i) entries_[static_cast<std::size_t>(i)] = PaletteEntry{};
  count_ = n;
}

std::uint8_t TLogPalette::NearestIndex(int red, int green, int blue) const {
  int best = 0;
  int best_distance = 0x7FFFFFFF;
  for (int i = 0; i < count_; ++i) {
    const PaletteEntry& e = entries_[static_cast<std::size_t>(i)];
    const int dr = e.red - red;
    const int dg = e.green - green;
    const int db = e.blue - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = i;
      if (distance == 0) break;
    }
  }
  // An empty palette gives 0.
  return static_cast<std::uint8_t>(best);
}

void TrueColorDevice::GetSystemPaletteEntries(PaletteEntry (&out)[256]) const {
  std::fill(std::begin(out), std::end(out), PaletteEntry{});
}
