// Writing map files (the format is described in engine/MapFile.h).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/TileMap.h"

// Appends one number: 7-bit groups, least significant first, bit 7 set on the last byte only.
void AppendMapNumber(std::vector<std::uint8_t>& out, std::int32_t value);

// The whole map as runs of equal cells in element order.
std::vector<std::uint8_t> EncodeMapRuns(const TTileMap& map);
