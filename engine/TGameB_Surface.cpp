// The off-screen frame, its palette and blend tables, clearing and presentation.
//
// The frame is ClipRight × ClipBottom bytes, top row first, each byte an index into PalHandle.
// The engine's own colour numbering packs a colour into one byte: bits 0-1 red level, bits 2-3
// green level, bits 4-5 blue level, bits 6-7 a brightness step added to all three channels.
// ColorRemap turns an engine colour number into the index PalHandle really uses for it (the
// identity unless the display has a hardware palette).
#include <algorithm>
#include <cstring>
#include <new>

#include "engine/TGameB.h"
#include "platform/files/LittleEndian.h"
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
  return ColorRemap[p];
}

void TGW::EnsureSurface() {
  if (SurfaceReady) return;
  SurfaceReady = true;
  BuildSurface();
}

std::array<PaletteEntry, 256> TGW::GeneratedColours() {
  std::array<PaletteEntry, 256> colours;
  for (int i = 0; i < 256; ++i) colours[static_cast<std::size_t>(i)] = GeneratedColour(i);
  return colours;
}

void TGW::BuildSurface() {
  PresentationService& presentation = ThePresentation();
  ClipRight = ScrnWidth();
  ClipBottom = ScrnHeight();

  const std::array<PaletteEntry, 256> generated = GeneratedColours();
  std::copy(generated.begin(), generated.end(), PalEntries);

  PalHandle = presentation.CreatePalette(PalEntries, 256);
  if (!PalHandle) {
    Fatal(Tr("パレットを作成できませんでした。 ") + std::string("\r\n") + Tr("再起動してください") +
          "\r\n");
  }

  PaletteDevice& display = presentation.Display();
  PaletteEntry system_palette[256] = {};
  const bool palette_device = display.SizePalette() == 256;
  if (palette_device) {
    const int n = display.NumColors();
    display.SetSystemPaletteUse(SYSPAL_NOSTATIC);
    display.SetSystemPaletteUse(SYSPAL_STATIC);
    if (PalHandle) display.Realize(*PalHandle);
    display.GetSystemPaletteEntries(system_palette);
    for (int i = 0; i < 256; ++i) {
      const bool middle = i >= n / 2 && i <= 255 - n / 2;
      system_palette[i].flags = middle ? PC_NOCOLLAPSE : 0;
    }
    if (PalHandle) {
      PalHandle->Resize(256);
      PalHandle->SetEntries(0, 256, system_palette);
    }
  }

  // Without a palette object the generated colours stand for it, so the lookups stay defined.
  const TLogPalette fallback(PalEntries, 256);
  const TLogPalette& palette = PalHandle ? *PalHandle : fallback;
  for (int i = 0; i < 256; ++i) {
    ColorRemap[i] =
        palette.NearestIndex(PalEntries[i].red, PalEntries[i].green, PalEntries[i].blue);
  }
  const TColor colour = Color();
  ClearIndex = palette.NearestIndex(ColorRed(colour), ColorGreen(colour), ColorBlue(colour));

  std::memset(FrameInfo, 0, sizeof FrameInfo);
  StoreLE32(FrameInfo + 0, 40);
  StoreLE32(FrameInfo + 4, static_cast<std::uint32_t>(ScrnWidth()));
  // Negated on the unsigned word, which wraps where the smallest integer would overflow.
  StoreLE32(FrameInfo + 8, 0u - static_cast<std::uint32_t>(ScrnHeight()));
  StoreLE16(FrameInfo + 12, 1);
  StoreLE16(FrameInfo + 14, 8);
  for (int i = 0; i < 256; ++i) StoreLE16(FrameInfo + 40 + 2 * i, static_cast<std::uint16_t>(i));

  if (PalHandle) display.Realize(*PalHandle);

  // A frame whose size is not positive, or too large to address, gets no pixels; the drawing
  // passes then draw nothing.
  const long long bytes = static_cast<long long>(ClipRight) * ClipBottom;
  if (ClipRight > 0 && ClipBottom > 0 && bytes <= (1LL << 30)) {
    frame_storage_.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes)]());
    FrameBits = frame_storage_.get();
  }
  if (PalHandle) display.Realize(*PalHandle);

  if (palette_device) {
    for (int i = 0; i < 256; ++i) {
      PalEntries[i] =
          PaletteEntry{system_palette[i].red, system_palette[i].green, system_palette[i].blue, 0};
    }
  }

  // Three tables of 65536 entries, the first on a 65536-byte boundary, so that the blending
  // drawer forms an entry's address by putting the frame pixel in bits 8-15 and the drawn pixel
  // in bits 0-7.
  blend_storage_.reset(new std::uint8_t[4 * kBlendTableSize]);
  const auto base = reinterpret_cast<std::uintptr_t>(blend_storage_.get());
  BlendTables =
      blend_storage_.get() + ((kBlendTableSize - base % kBlendTableSize) % kBlendTableSize);
  for (int t = 0; t < 3; ++t) {
    std::uint8_t* table = BlendTables + t * kBlendTableSize;
    const ChannelRule rule = kBlendRules[t];
    for (int a = 0; a < 256; ++a) {
      const PaletteEntry& x = PalEntries[a];
      for (int b = 0; b < 256; ++b) {
        const PaletteEntry& y = PalEntries[b];
        table[a * 256 + b] =
            Quantise(rule(x.red, y.red), rule(x.green, y.green), rule(x.blue, y.blue));
      }
    }
  }
}

void TGW::ClearFrame() {
  if (!FrameBits) return;
  const long long bytes = static_cast<long long>(ScrnWidth()) * ScrnHeight();
  const long long capacity = static_cast<long long>(ClipRight) * ClipBottom;
  if (bytes > 0)
    std::memset(FrameBits, ClearIndex, static_cast<std::size_t>(std::min(bytes, capacity)));
}

void TGW::PresentFrame() {
  if (!FrameBits) return;
  PresentationService& presentation = ThePresentation();
  if (PalHandle) presentation.Display().Realize(*PalHandle);
  FrameView view;
  view.pixels = FrameBits;
  view.stride = ClipRight;
  view.width = std::min(ScrnWidth(), ClipRight);
  view.height = std::min(ScrnHeight(), ClipBottom);
  view.colours = PalEntries;
  view.moved =
      composed_place_.drawn && presented_place_.drawn && composed_place_ != presented_place_;
  presented_place_ = composed_place_;
  presentation.PresentFrame(*this, view);
}
