// LoadBmp on any file content, then DrawMap over the tiles it made.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/TGameB.h"
#include "engine/TfoBG.h"

namespace {
// One file per process, rewritten for every input; the loader opens pictures by name.
const std::string& PicturePath() {
  static const std::string path = [] {
    char name[] = "/tmp/fuzz_bgbmp_XXXXXX.bmp";
    const int fd = mkstemps(name, 4);
    if (fd >= 0) close(fd);
    return std::string(name);
  }();
  return path;
}

const TLogPalette& Palette() {
  static const TLogPalette palette = [] {
    const std::array<PaletteEntry, 256> colours = TGW::GeneratedColours();
    return TLogPalette(colours.data(), 256);
  }();
  return palette;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FILE* file = std::fopen(PicturePath().c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  TfoBG picture;
  // The file is there and named .bmp: whatever it holds, no warning.
  if (!picture.LoadBmp(PicturePath(), Palette(), static_cast<int>(size % 33)).empty()) {
    __builtin_trap();
  }
  const std::int64_t tiles = picture.TileCount();
  if (tiles < 0 || tiles * TfoBG::TileBytes > static_cast<std::int64_t>(size)) __builtin_trap();

  static auto map = std::make_unique<TTileMap>();
  for (int i = 0; i < kMapCells; ++i) (*map)[static_cast<std::size_t>(i)] = i % 7 - 1;
  static std::uint8_t frame[100 * 90];
  const int scroll = size > 0 ? data[0] * 37 : 0;
  picture.DrawMap(*map, frame, 100, 100, 90, scroll, -scroll);
  return 0;
}
