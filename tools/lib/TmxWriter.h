// Writes a tile map as Tiled's course.tmx (app/TmxMap.h) in each of the layer forms the game
// reads, with the course folder's map.bmp as its one tileset.
#pragma once

#include <string>

#include "engine/TileMap.h"

enum class TmxLayerForm { Csv, Base64, Zlib, Gzip };

std::string WriteTmx(const TTileMap& map, TmxLayerForm form, int sheet_columns, int sheet_tiles);
