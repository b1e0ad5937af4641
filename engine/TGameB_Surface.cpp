// The off-screen frame, its palette and blend tables, clearing and presentation.
//
// The frame (engine/Frame.h) holds one byte per pixel, each an index into the palette object.
// The engine's own colour numbering packs a colour into one byte: bits 0-1 red level, bits 2-3
// green level, bits 4-5 blue level, bits 6-7 a brightness step added to all three channels.
// color_remap_ turns an engine colour number into the index pal_handle_ really uses for it (the
// identity unless the display has a hardware palette).
#include <algorithm>
#include <cstring>

#include "engine/TGameB.h"
#include "platform/forms/Forms.h"
#include "platform/services/Presentation.h"

namespace {
using ChannelRule = int (*)(int, int);
constexpr ChannelRule kBlendRules[3] = {
    [](int x, int y) { return std::min(255, x + y); },      // additive
    [](int x, int y) { return std::max(0, x + y - 255); },  // darkening
    [](int x, int y) { return (x + y) / 2; },               // average
};

constexpr std::size_t kBlendTableSize = 65536;
}  // namespace

PaletteEntry TGW::GeneratedColour(int i) {
  switch (i) {
    case 0:
      return {0, 0, 0, 0};
    case 106:
      return {160, 160, 164, 0};
    case 213:
      return {128, 128, 128, 0};
    case 234:
      return {192, 192, 192, 0};
    default:
      break;
  }
  const int step = (i / 64) * 16 + 15;
  auto channel = [step](int level) { return static_cast<std::uint8_t>(level * 64 + step); };
  return {channel(i % 4), channel((i / 4) % 4), channel((i / 16) % 4), 0};
}

std::uint8_t TGW::Quantise(int r, int g, int b) const {
  int p = r / 64 + 4 * (g / 64) + 16 * (b / 64);
  const int s = ((r % 64) + (g % 64) + (b % 64)) / 3;
  for (int threshold : {15, 31, 47}) {
    if (s > threshold) p += 64;
  }
  return color_remap_[p];
}

void TGW::EnsureSurface() {
  if (surface_ready_) return;
  surface_ready_ = true;
  BuildSurface();
}

std::array<PaletteEntry, 256> TGW::GeneratedColours() {
  std::array<PaletteEntry, 256> colours;
  for (int i = 0; i < 256; ++i) colours[static_cast<std::size_t>(i)] = GeneratedColour(i);
  return colours;
}

void TGW::BuildSurface() {
  PaletteDevice& display = ThePresentation().Display();
  CreatePalette();
  PaletteEntry system[256] = {};
  const bool palette_device = AdoptSystemPalette(display, system);
  MakeColourLookups();
  BuildFrame(display);
  // From here on pal_entries_ holds the colours of the palette object on both kinds of display.
  if (palette_device) UseColoursOf(system);
  MakeBlendTables();
}

void TGW::CreatePalette() {
  const std::array<PaletteEntry, 256> generated = GeneratedColours();
  std::copy(generated.begin(), generated.end(), pal_entries_);
  pal_handle_ = ThePresentation().CreatePalette(pal_entries_, 256);
  if (!pal_handle_) {
    Fatal(Tr("パレットを作成できませんでした。 ") + std::string("\r\n") + Tr("再起動してください") +
          "\r\n");
  }
}

bool TGW::AdoptSystemPalette(PaletteDevice& display, PaletteEntry (&system)[256]) {
  if (display.SizePalette() != 256) return false;
  const int n = display.NumColors();
  display.SetSystemPaletteUse(SYSPAL_NOSTATIC);
  display.SetSystemPaletteUse(SYSPAL_STATIC);
  if (pal_handle_) display.Realize(*pal_handle_);
  display.GetSystemPaletteEntries(system);
  // The static colours at both ends may collapse onto the system's; the middle ones may not.
  for (int i = 0; i < 256; ++i) {
    const bool middle = i >= n / 2 && i <= 255 - n / 2;
    system[i].flags = middle ? PC_NOCOLLAPSE : 0;
  }
  if (pal_handle_) {
    pal_handle_->Resize(256);
    pal_handle_->SetEntries(0, 256, system);
  }
  return true;
}

void TGW::MakeColourLookups() {
  // Without a palette object the generated colours stand for it, so the lookups stay defined.
  const TLogPalette fallback(pal_entries_, 256);
  const TLogPalette& palette = pal_handle_ ? *pal_handle_ : fallback;
  for (int i = 0; i < 256; ++i) {
    color_remap_[i] =
        palette.NearestIndex(pal_entries_[i].red, pal_entries_[i].green, pal_entries_[i].blue);
  }
  const TColor colour = Color();
  clear_index_ = palette.NearestIndex(ColorRed(colour), ColorGreen(colour), ColorBlue(colour));
}

void TGW::BuildFrame(PaletteDevice& display) {
  // The palette is realized for the control before the frame exists and for the frame after.
  if (pal_handle_) display.Realize(*pal_handle_);
  frame_ = Frame(ScrnWidth(), ScrnHeight());
  Touched();
  if (pal_handle_) display.Realize(*pal_handle_);
}

void TGW::UseColoursOf(const PaletteEntry (&system)[256]) {
  for (int i = 0; i < 256; ++i) {
    pal_entries_[i] = PaletteEntry{system[i].red, system[i].green, system[i].blue, 0};
  }
}

void TGW::MakeBlendTables() {
  // Three tables of 65536 entries, the first on a 65536-byte boundary, so that the blending
  // drawer forms an entry's address by putting the frame pixel in bits 8-15 and the drawn pixel
  // in bits 0-7.
  blend_storage_.reset(new std::uint8_t[4 * kBlendTableSize]);
  const auto base = reinterpret_cast<std::uintptr_t>(blend_storage_.get());
  blend_tables_ =
      blend_storage_.get() + ((kBlendTableSize - base % kBlendTableSize) % kBlendTableSize);
  for (int t = 0; t < 3; ++t) {
    std::uint8_t* table = blend_tables_ + t * kBlendTableSize;
    const ChannelRule rule = kBlendRules[t];
    for (int a = 0; a < 256; ++a) {
      const PaletteEntry& x = pal_entries_[a];
      for (int b = 0; b < 256; ++b) {
        const PaletteEntry& y = pal_entries_[b];
        table[a * 256 + b] =
            Quantise(rule(x.red, y.red), rule(x.green, y.green), rule(x.blue, y.blue));
      }
    }
  }
}

void TGW::ClearFrame() {
  // The rows the screen shows, whole: one fill at the frame's own row length.
  const FrameView shown = frame_.Corner(ScrnWidth(), ScrnHeight());
  if (!shown.pixels || shown.width <= 0 || shown.height <= 0) return;
  Touched();
  std::memset(shown.pixels, clear_index_,
              static_cast<std::size_t>(shown.height) * static_cast<std::size_t>(shown.stride));
}

void TGW::PresentFrame() {
  if (!frame_.HasPixels()) return;
  PresentationService& presentation = ThePresentation();
  if (pal_handle_) presentation.Display().Realize(*pal_handle_);
  FrameView view = frame_.Corner(ScrnWidth(), ScrnHeight());
  view.colours = pal_entries_;
  view.moved =
      composed_place_.drawn && presented_place_.drawn && composed_place_ != presented_place_;
  presented_place_ = composed_place_;
  view.unchanged = !drawn_since_presented_;
  drawn_since_presented_ = false;
  presentation.PresentFrame(*this, view);
}
