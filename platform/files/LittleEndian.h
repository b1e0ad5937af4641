// Little-endian integers in byte buffers, as the game's files and the bitmap, icon and wave
// formats store them, whatever the machine's own byte order.
#pragma once

#include <cstdint>
#include <vector>

inline std::uint16_t LoadLE16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more shifted by 24
// would not fit.
inline std::uint32_t LoadLE32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

inline std::uint64_t LoadLE64(const std::uint8_t* p) {
  return std::uint64_t{LoadLE32(p)} | std::uint64_t{LoadLE32(p + 4)} << 32;
}

inline void StoreLE16(std::uint8_t* p, std::uint16_t value) {
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
}

// The cast keeps the low eight bits of each shift, so 0x12345678 is stored as 78 56 34 12.
inline void StoreLE32(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The low half goes first, matching LoadLE64.
inline void StoreLE64(std::uint8_t* p, std::uint64_t value) {
  StoreLE32(p, static_cast<std::uint32_t>(value));
  StoreLE32(p + 4, static_cast<std::uint32_t>(value >> 32));
}

// The pointer is taken after the resize, which may move the buffer.
inline void AppendLE16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.resize(out.size() + 2);
  StoreLE16(out.data() + out.size() - 2, value);
}

inline void AppendLE32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.resize(out.size() + 4);
  StoreLE32(out.data() + out.size() - 4, value);
}
