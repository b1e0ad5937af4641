// A 256-colour palette device for the tests, as no display we meet today is one.
#pragma once

#include <array>

#include "platform/present/Palette.h"

// A 256-entry hardware palette with the 20 standard static colours at entries 0..9 and
// 246..255. Realizing maps each logical colour that equals a static colour onto it and places
// the others, in their order, in the 236 entries between; colours beyond that are dropped.
class SimulatedPaletteDevice final : public PaletteDevice {
 public:
  SimulatedPaletteDevice();
  int SizePalette() const override { return 256; }
  int NumColors() const override { return 20; }
  void SetSystemPaletteUse(int use) override { use_ = use; }
  void Realize(const TLogPalette& palette) override;
  void GetSystemPaletteEntries(PaletteEntry (&out)[256]) const override;

  int SystemPaletteUse() const { return use_; }
  int RealizeCount() const { return realize_count_; }

 private:
  std::array<PaletteEntry, 256> system_{};
  int use_ = SYSPAL_STATIC;
  int realize_count_ = 0;
};
