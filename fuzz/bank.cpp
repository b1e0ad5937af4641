// Feeds arbitrary bytes to the character loader as a bank's only picture (from memory, as the
// loader reads a file's bytes, so that no input waits for the disk), checks that what it built
// keeps the data-block layout (every row's segments add up to the box width, nothing points
// outside the block), and draws every character opaque and blended at places that cut it at
// each edge of a small frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/TGameB.h"
#include "engine/TSPRT.h"
#include "fuzz/FuzzPalette.h"
#include "fuzz/FuzzSupport.h"
#include "platform/fake/FakeBackend.h"

namespace {

struct Setup {
  Setup() {
    gw = std::make_unique<TGW>(nullptr);
    gw->SetScrnWidth(48);
    gw->SetScrnHeight(32);
    gw->EnsureSurface();
  }
  ScopedFakeBackend backend;
  std::unique_ptr<TGW> gw;
};

// Walks every row of every character inside the block's bounds.
void CheckLayout(const TCharBank& bank) {
  const std::uint8_t* begin = bank.DataBlock.get();
  const std::uint8_t* end = begin + bank.DataSize;
  for (std::int32_t k = 0; k < bank.CharCount; ++k) {
    const std::uint8_t* record = bank.Chars[k];
    if (!record) continue;
    Require(record >= begin && record + 16 <= end);
    const TImageRecord image(record);
    Require(image.BoxWidth > 0 && image.BoxHeight > 0);
    Require(image.RowOffsets + 4 * static_cast<std::size_t>(image.BoxHeight) <= end);
    for (std::int32_t r = 0; r < image.BoxHeight; ++r) {
      const std::uint8_t* p = image.Row(r);
      std::int64_t width = 0;
      while (width < image.BoxWidth) {
        p += (0 - reinterpret_cast<std::uintptr_t>(p)) & 3;
        Require(p + 8 <= end);
        const std::int32_t skip = LoadWord(p);
        const std::int32_t run = LoadWord(p + 4);
        Require(skip >= 0 && run >= 0 && p + 8 + run <= end);
        for (std::int32_t i = 0; i < run; ++i) Require(p[8 + i] != 0);
        width += static_cast<std::int64_t>(skip) + run;
        p += 8 + run;
      }
      Require(width == image.BoxWidth);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  const std::vector<std::vector<std::uint8_t>> pictures = {{data, data + size}};
  // The file header's reserved bytes, ignored by the loader, pick the dither.
  const int dither = size > 6 ? data[6] % 33 : 0;
  TGW& gw = *setup.gw;
  const std::unique_ptr<TCharBank> bank = TSPRT().LoadBank(pictures, SmallPalette(), dither);
  Require(bank->CharCount == 1);
  CheckLayout(*bank);

  const int places[][2] = {{24, 16}, {-3, 5}, {45, 30}, {10, -2}, {30, 31}};
  for (const auto& place : places) {
    gw.DrawChar(bank.get(), 1, place[0], place[1]);
    gw.DrawBlendChar(bank.get(), 1, place[0], place[1], 100);
  }
  return 0;
}
