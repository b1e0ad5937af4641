// The frame stretch sixty-four destination pixels at a time, for processors with AVX-512's byte
// permutes (VBMI): the colour table is held in sixteen registers as four tables of 256 bytes,
// one per byte of the 32-bit pixel, and each table is looked up for 64 pixels at once by two
// permutes and a blend. One more permute picks, out of 64 bytes of the source row, the source
// pixel of each destination pixel, in the order in which unpacking the four looked-up bytes
// gives the destination pixels in theirs. So a row costs a few instructions per 64 pixels
// instead of a load per pixel, and no image lies between the 8-bit frame and the destination.
#pragma once

#include <cstdint>
#include <vector>

// Sixty-four destination pixels of a row (fewer at its end).
struct WideChunk {
  std::uint32_t first = 0;     // the source column of the first of the 64 bytes read
  std::uint32_t pixels = 0;    // destination pixels written: 64, fewer in the last chunk
  std::uint64_t in_row = 0;    // bit i: byte first + i lies inside the source row (is read)
  std::uint8_t pick[64] = {};  // per lane of the looked-up vectors, the byte from `first` on
};

// Whether this processor (and its system) runs DrawWideRows.
bool ProcessorHasByteTables();

// The chunks of a destination row whose column x shows source column source_column[x] of a row
// src_width long; none where 64 destination pixels show more than 64 source columns (a shrink),
// which returns false.
bool PrepareWideChunks(const std::vector<std::uint32_t>& source_column, int src_width,
                       std::vector<WideChunk>& chunks);

// The colour table as four tables of bytes, one per byte of the 32-bit pixel, as the drawing
// holds them in registers.
struct ColourBytes {
  alignas(64) std::uint8_t bytes[4][256];
  void Split(const std::uint32_t* table);
};

// Writes one source row through the chunks to `rows` destination rows, dst_stride pixels apart,
// all from the same registers.
void DrawWideRows(const std::vector<WideChunk>& chunks, const ColourBytes& colours,
                  const std::uint8_t* row, std::uint32_t* dst, int dst_stride, int rows);
