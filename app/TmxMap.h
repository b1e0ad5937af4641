// "course.tmx": a course map as the Tiled map editor saves it, read into a tile map
// (engine/TileMap.h) as the run-length map file would give it.
//
// The XML that is accepted:
//
//   <map orientation="orthogonal" width="256" height="256" tilewidth="32" tileheight="32"
//        infinite="0" ...>
//     <tileset firstgid="F" .../>          one or more; the lowest firstgid is the sheet's
//     <layer width="256" height="256" ...>  exactly one tile layer
//       <data encoding="csv">...</data>     or encoding="base64", with compression absent,
//                                            "zlib" or "gzip"
//     </layer>
//   </map>
//
// The layer's cells run row by row, left to right: cell i is column i mod 256, row i div 256.
// CSV holds 65,536 decimal numbers separated by commas and white space; base64 holds 65,536
// unsigned 32-bit little-endian numbers (262,144 bytes once inflated). A cell is the global
// tile id F + n for tile n of the sheet. Id 0 (an empty cell) and ids with Tiled's flip bits
// (the top four bits) are faults, since every cell of a course must name a tile as it stands.
// Nothing the file names is opened: an external tileset's "source" and an image's path are
// not read, the sheet is always the course folder's map.bmp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/TileMap.h"

// The longest course.tmx read: a CSV map of five-digit ids is under 512 KiB.
inline constexpr std::size_t kMaxTmxFileBytes = std::size_t{4} << 20;

// Fills `map` with the tile numbers of the file's one layer. Returns what is wrong with the
// file, in a few words, or an empty text when the whole map was read; `map` is then complete.
// On a fault `map` may hold part of the layer.
std::string ReadTmxMap(const std::uint8_t* data, std::size_t size, TTileMap& map);
