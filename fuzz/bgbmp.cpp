// The background loader on any file content, fed from memory as LoadBmp feeds it a file's
// bytes, then DrawMap over the tiles it made.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/TGameB.h"
#include "engine/TfoBG.h"
#include "fuzz/FuzzPalette.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TfoBG picture;
  picture.LoadBmpBytes(std::vector<std::uint8_t>(data, data + size), SmallPalette(),
                       static_cast<int>(size % 33));
  const std::int64_t tiles = picture.TileCount();
  if (tiles < 0 || tiles * TfoBG::TileBytes > static_cast<std::int64_t>(size)) __builtin_trap();

  static auto map = std::make_unique<TTileMap>();
  for (int i = 0; i < kMapCells; ++i) (*map)[static_cast<std::size_t>(i)] = i % 7 - 1;
  static std::uint8_t frame[100 * 90];
  const int scroll = size > 0 ? data[0] * 37 : 0;
  picture.DrawMap(*map, FrameView{frame, 100, 100, 90}, scroll, -scroll);
  return 0;
}
