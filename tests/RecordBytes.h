// The bytes of "BestTime.dat" as the record tests expect them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/files/LittleEndian.h"

// Minutes, seconds and hundredths, each a little-endian 32-bit integer.
inline std::vector<unsigned char> RecordBytes(int min, int sec, int cent) {
  std::vector<unsigned char> bytes;
  for (int v : {min, sec, cent}) AppendLE32(bytes, static_cast<std::uint32_t>(v));
  return bytes;
}

// The reset record 59:59.99, spelt out so that no test takes the writer's word for it.
inline const std::vector<unsigned char> kResetBytes = {0x3B, 0, 0, 0, 0x3B, 0, 0, 0, 0x63, 0, 0, 0};
