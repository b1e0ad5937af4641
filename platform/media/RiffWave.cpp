/*
 * Walks a wave's chunk headers and stops at the first length that overruns the buffer.
 */
#include "platform/media/RiffWave.h"

#include <cstring>

#include "platform/files/LittleEndian.h"

bool RiffChunksFit(const std::uint8_t* data, std::size_t size) {
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
      std::memcmp(data + 8, "WAVE", 4) != 0) {
    return false;
  }
  std::size_t at = 12;
  while (size - at >= 8) {
    const std::size_t length = LoadLE32(data + at + 4);
    at += 8;
    // Comparing with the bytes left, not at + length, cannot wrap around.
    if (length > size - at) return false;
    at += length;
    if (length % 2 == 1 && at < size) ++at;
  }
  return true;
}
