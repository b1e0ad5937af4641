// TfoBG, the tiled background picture.
//
// One 8-bit Windows bitmap, converted once at load time into the frame palette (with the
// checkerboard dither) and cut into 32 × 32 tiles, numbered across the picture first. DrawMap
// fills an area from a tile map: an endless plane of 8192 × 8192 pixels that wraps both ways.
// The object knows neither map files nor scroll state; both arrive with each call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/TileMap.h"
#include "platform/present/FrameView.h"
#include "platform/present/Palette.h"
#include "platform/services/Types.h"

class TfoBG : public TObject {
 public:
  static constexpr int TileSize = 32;
  static constexpr int TileBytes = TileSize * TileSize;
  // The longest picture file read: the headers and 64 MiB of pixels, an 8192 × 8192 plane.
  static constexpr std::size_t MaxFileBytes = 1078 + (std::size_t{64} << 20);

  TfoBG();
  ~TfoBG() override;

  // Releases the current tiles, then loads the file. Returns the text of the warning to show
  // when the file is missing, not a .bmp or cannot be read (naming the file and the reason;
  // the object then stays empty), else an empty text. Bytes beyond MaxFileBytes are not read.
  // The tiles hold frame-palette indices: drawing does no colour work.
  [[nodiscard]] std::string LoadBmp(const std::string& FileName, const TLogPalette& palette,
                                    int level);
  // The same conversion of a bitmap file's bytes held in memory.
  void LoadBmpBytes(const std::vector<std::uint8_t>& file, const TLogPalette& palette, int level);
  // Releases the tiles; the object then holds none.
  void FreeBmp();
  // Fills the view with the plane seen from (scroll_x, scroll_y). Blocks whose cell is not a
  // tile number keep their pixels; the result tells whether any visible cell was such.
  bool DrawMap(const TTileMap& map, const FrameView& area, int scroll_x, int scroll_y) const;

  std::int64_t TileCount() const { return (TileEnd - TileTop) / TileBytes; }

  // Whether the last load found the file damaged: no picture of a positive size in its header,
  // fewer pixel rows than the header promised, or not one whole tile. Its tiles are then not
  // the picture a map was made for. False while empty.
  bool Damaged = false;

  // Storage of the tiles, none while empty. Tile 0 starts at TileTop, the first 32-byte
  // boundary inside it; tiles follow without gaps, 32 rows of 32 bytes each, top row first.
  std::unique_ptr<std::uint8_t[]> TileBuf;
  std::uint8_t* TileEnd = nullptr;
  std::uint8_t* TileTop = nullptr;
  // The wrap moduli of the map: columns along x, rows along y.
  const std::int32_t MapCols = kMapColumns;
  const std::int32_t MapRows = kMapRows;
};
