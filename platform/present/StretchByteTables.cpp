#include "platform/present/StretchByteTables.h"

#include <algorithm>
#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

bool ProcessorHasByteTables() {
#if defined(__x86_64__)
  // The compiler's check also asks the system whether it keeps the wide registers.
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vbmi");
  return has;
#else
  return false;
#endif
}

void ColourBytes::Split(const std::uint32_t* table) {
  for (int i = 0; i < 256; ++i) {
    for (int b = 0; b < 4; ++b) bytes[b][i] = static_cast<std::uint8_t>(table[i] >> (8 * b));
  }
}

namespace {
// Unpacking four byte vectors into 32-bit pixels works within each 128-bit quarter: the pixels
// of lane e = 16 q + 4 k + j (quarter q) land in output vector k, quarter q, place j, which is
// destination pixel 16 k + 4 q + j of the chunk.
constexpr int DestinationOfLane(int lane) {
  return 16 * ((lane >> 2) & 3) + 4 * (lane >> 4) + (lane & 3);
}
}  // namespace

bool PrepareWideChunks(const std::vector<std::uint32_t>& source_column, int src_width,
                       std::vector<WideChunk>& chunks) {
  chunks.clear();
  const int width = static_cast<int>(source_column.size());
  for (int x = 0; x < width; x += 64) {
    WideChunk chunk;
    chunk.first = source_column[static_cast<std::size_t>(x)];
    chunk.pixels = static_cast<std::uint32_t>(std::min(64, width - x));
    const int inside = std::min(64, src_width - static_cast<int>(chunk.first));
    chunk.in_row = inside >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << inside) - 1;
    for (int lane = 0; lane < 64; ++lane) {
      const int d = DestinationOfLane(lane);
      if (d >= static_cast<int>(chunk.pixels)) continue;
      const std::uint32_t offset = source_column[static_cast<std::size_t>(x + d)] - chunk.first;
      if (offset >= static_cast<std::uint32_t>(inside)) {
        chunks.clear();
        return false;
      }
      chunk.pick[lane] = static_cast<std::uint8_t>(offset);
    }
    chunks.push_back(chunk);
  }
  return true;
}

#if defined(__x86_64__)
namespace {
#define VELMORTA_BYTE_TABLES __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// One byte of the 32-bit pixel of 256 colours, in four registers of 64.
struct ByteTable {
  __m512i quarter[4];
};

// That byte of the colour of each of the 64 indices: the low seven bits choose among 128 bytes
// of two registers, the high bit between the two halves of the table.
VELMORTA_BYTE_TABLES inline __m512i LookUp(const ByteTable& t, __m512i indices, __mmask64 high) {
  return _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(t.quarter[0], indices, t.quarter[1]),
                                _mm512_permutex2var_epi8(t.quarter[2], indices, t.quarter[3]));
}

// Writes the chunk's four vectors of sixteen pixels, all or (at the row's end) its first ones.
// Whole chunks at aligned addresses go past the cache: the picture is read next by the display
// server, not by this process, and such stores do not first fetch lines that server last read.
VELMORTA_BYTE_TABLES inline void Put(std::uint32_t* to, const __m512i (&v)[4],
                                     std::uint32_t pixels) {
  if (pixels == 64) {
    if ((reinterpret_cast<std::uintptr_t>(to) & 63) == 0) {
      for (int k = 0; k < 4; ++k)
        _mm512_stream_si512(reinterpret_cast<__m512i*>(to + 16 * k), v[k]);
    } else {
      for (int k = 0; k < 4; ++k) _mm512_storeu_si512(to + 16 * k, v[k]);
    }
    return;
  }
  for (int k = 0; k < 4; ++k) {
    const int n = std::clamp(static_cast<int>(pixels) - 16 * k, 0, 16);
    _mm512_mask_storeu_epi32(to + 16 * k, static_cast<__mmask16>((1u << n) - 1), v[k]);
  }
}
}  // namespace

VELMORTA_BYTE_TABLES void DrawWideRows(const std::vector<WideChunk>& chunks,
                                       const ColourBytes& colours, const std::uint8_t* row,
                                       std::uint32_t* dst, int dst_stride, int rows) {
  ByteTable tables[4];
  for (int b = 0; b < 4; ++b) {
    for (int q = 0; q < 4; ++q) tables[b].quarter[q] = _mm512_load_si512(colours.bytes[b] + 64 * q);
  }
  for (const WideChunk& chunk : chunks) {
    // Bytes past the row's end are not read (a masked load does not touch them).
    const __m512i read = _mm512_maskz_loadu_epi8(chunk.in_row, row + chunk.first);
    // The zero-masked form: GCC 12 warns of its own undefined vector in the plain one.
    const __m512i indices =
        _mm512_maskz_permutexvar_epi8(~__mmask64{0}, _mm512_loadu_si512(chunk.pick), read);
    const __mmask64 high = _mm512_movepi8_mask(indices);
    const __m512i b0 = LookUp(tables[0], indices, high), b1 = LookUp(tables[1], indices, high),
                  b2 = LookUp(tables[2], indices, high), b3 = LookUp(tables[3], indices, high);
    const __m512i low01 = _mm512_unpacklo_epi8(b0, b1), high01 = _mm512_unpackhi_epi8(b0, b1);
    const __m512i low23 = _mm512_unpacklo_epi8(b2, b3), high23 = _mm512_unpackhi_epi8(b2, b3);
    const __m512i pixels[4] = {
        _mm512_unpacklo_epi16(low01, low23), _mm512_unpackhi_epi16(low01, low23),
        _mm512_unpacklo_epi16(high01, high23), _mm512_unpackhi_epi16(high01, high23)};
    for (int r = 0; r < rows; ++r) Put(dst + std::ptrdiff_t{r} * dst_stride, pixels, chunk.pixels);
    dst += 64;
  }
}
#endif
