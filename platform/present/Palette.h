// Logical palettes and the display's palette services.
//
// A logical palette is a table of up to 256 colours. On a true-colour display (every display we
// meet today) it is used as it is. A 256-colour palette device keeps one system palette whose
// first and last ten entries hold fixed static colours; realizing a logical palette places its
// colours in the free entries between them (the fake system models such a device, so that the
// engine's palette-device branch runs in the tests).
#pragma once

#include <array>
#include <cstdint>

struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t flags = 0;
  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

// The entry may not be matched against an existing system entry when realized.
constexpr std::uint8_t PC_NOCOLLAPSE = 0x04;

class TLogPalette {
 public:
  TLogPalette(const PaletteEntry* entries, int count);

  int Count() const { return count_; }
  const PaletteEntry& Entry(int i) const { return entries_[static_cast<std::size_t>(i)]; }
  void SetEntries(int start, int count, const PaletteEntry* entries);
  void Resize(int count);

  // The entry nearest to the colour by squared red, green and blue distance; the lowest index
  // wins a tie.
  std::uint8_t NearestIndex(int red, int green, int blue) const;

 private:
  std::array<PaletteEntry, 256> entries_{};
  int count_ = 0;
};

constexpr int SYSPAL_STATIC = 1;
constexpr int SYSPAL_NOSTATIC = 2;

// The display as the palette code sees it.
class PaletteDevice {
 public:
  virtual ~PaletteDevice() = default;
  // Entries of the hardware palette: 0 on a true-colour display, 256 on a palette device.
  virtual int SizePalette() const = 0;
  // Colours the device reports: on a palette device the number of static colours.
  virtual int NumColors() const = 0;
  virtual void SetSystemPaletteUse(int use) = 0;
  // Makes the palette's colours current on the device.
  virtual void Realize(const TLogPalette& palette) = 0;
  virtual void GetSystemPaletteEntries(PaletteEntry (&out)[256]) const = 0;
};

class TrueColorDevice final : public PaletteDevice {
 public:
  int SizePalette() const override { return 0; }
  int NumColors() const override { return -1; }
  void SetSystemPaletteUse(int) override {}
  void Realize(const TLogPalette&) override {}
  void GetSystemPaletteEntries(PaletteEntry (&out)[256]) const override;
};
