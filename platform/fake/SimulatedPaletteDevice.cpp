/*
 * Plays the part of a 256-colour display by keeping its palette in memory. The constructor writes
 * the static colours to both ends once, Realize rewrites only what lies between them, and
 * GetSystemPaletteEntries copies the whole table out, so a caller sees the result of the latest
 * Realize.
 */
#include "platform/fake/SimulatedPaletteDevice.h"

#include <algorithm>

namespace {
// The twenty static colours of a 256-colour display: ten at the start, ten at the end.
constexpr PaletteEntry kStaticLow[10] = {
    {0, 0, 0, 0},     {128, 0, 0, 0},   {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0}, {0, 128, 128, 0}, {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0}};
constexpr PaletteEntry kStaticHigh[10] = {
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},
    {0, 255, 0, 0},     {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},
    {0, 255, 255, 0},   {255, 255, 255, 0}};

bool SameColour(const PaletteEntry& a, const PaletteEntry& b) {
  // The flags are left out, so an entry with flags set can still match a static colour.
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
}  // namespace

SimulatedPaletteDevice::SimulatedPaletteDevice() {
  std::copy(std::begin(kStaticLow), std::end(kStaticLow), system_.begin());
  std::copy(std::begin(kStaticHigh), std::end(kStaticHigh), system_.begin() + 246);
}

void SimulatedPaletteDevice::Realize(const TLogPalette& palette) {
  ++realize_count_;
  // Without this, a shorter palette would leave colours of the previous one behind.
  for (int i = 10; i < 246; ++i) system_[static_cast<std::size_t>(i)] = PaletteEntry{};
  int next_free = 10;
  for (int i = 0; i < palette.Count() && next_free < 246; ++i) {
    const PaletteEntry& e = palette.Entry(i);
    // PC_NOCOLLAPSE gives an entry its own place even when a static colour equals it. Black
    // without the flag followed by (1, 2, 3) puts (1, 2, 3) at entry 10; with the flag, black
    // takes 10 and the other 11.
    const bool collapses = (e.flags & PC_NOCOLLAPSE) == 0 &&
                           (std::any_of(std::begin(kStaticLow), std::end(kStaticLow),
                                        [&](const PaletteEntry& s) { return SameColour(s, e); }) ||
                            std::any_of(std::begin(kStaticHigh), std::end(kStaticHigh),
                                        [&](const PaletteEntry& s) { return SameColour(s, e); }));
    if (collapses) continue;
    system_[static_cast<std::size_t>(next_free++)] = PaletteEntry{e.red, e.green, e.blue, 0};
  }
}

void SimulatedPaletteDevice::GetSystemPaletteEntries(PaletteEntry (&out)[256]) const {
  std::copy(system_.begin(), system_.end(), std::begin(out));
}
