// The map file: the run-length form of a tile map (engine/TileMap.h).
//
// Raw bytes, no header, trailer or checksum: a sequence of runs, each two numbers, the cell
// value and then the repeat count. A number is one or more bytes, least significant 7-bit group
// first: byte k contributes (byte AND 127) × 128^k, summed modulo 2^32 and read as signed 32-bit.
// Bit 7 is clear on every byte of a number but its last, where it is set (the reverse of the
// usual variable-length quantity). 0 is 0x80, 5 is 0x85, 200 is 0x48 0x81, 65,536 is
// 0x00 0x00 0x84; a whole map of zeros is 0x80 0x00 0x00 0x84.
//
// Runs fill the cells in element order (column 0 top to bottom, then column 1, ...). A count of
// 0 or less writes nothing, a run reaching past the last cell is cut there, and whatever follows
// the run that writes the last cell is ignored.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/TileMap.h"

// The longest map file read. A whole map takes at most 10 bytes a cell (two numbers of five
// bytes), 640 KiB; the bound leaves room for runs that write nothing.
inline constexpr std::size_t kMaxMapFileBytes = std::size_t{16} << 20;

// Decodes runs into `map` from cell 0 upwards until the last cell is written or the data end
// (a number cut off by the end of the data ends decoding; its run writes nothing). Returns the
// number of cells written; the cells after them keep what they held.
int DecodeMapRuns(const std::uint8_t* data, std::size_t size, TTileMap& map);
