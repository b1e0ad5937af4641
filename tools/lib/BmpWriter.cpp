/*
 * Builds the whole bitmap in memory, in file order, and then hands the bytes to WriteFileBytes.
 * The sizes in the headers are worked out before any pixel is added, so they must agree with what
 * the loops append.
 */
#include "tools/lib/BmpWriter.h"

#include "platform/files/LittleEndian.h"
#include "tools/lib/WriteFile.h"

namespace {
void Put16(std::vector<std::uint8_t>& out, int value) {
  AppendLE16(out, static_cast<std::uint16_t>(value));
}
void Put32(std::vector<std::uint8_t>& out, std::int64_t value) {
  AppendLE32(out, static_cast<std::uint32_t>(value));
}
}  // namespace

std::vector<std::uint8_t> EncodeBmp8(const Picture8& picture) {
  // Rounds the width up to a multiple of 4: 33 gives 36, while 32 stays 32.
  const int stride = (picture.width + 3) & ~3;
  const std::int64_t pixel_bytes = static_cast<std::int64_t>(stride) * picture.height;
  // 1024 is the colour table, 256 entries of 4 bytes, so the pixels start at byte 1078.
  const std::int64_t offset = 14 + 40 + 1024;
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(offset + pixel_bytes));
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + pixel_bytes);
  Put32(out, 0);
  Put32(out, offset);

  Put32(out, 40);
  Put32(out, picture.width);
  Put32(out, picture.height);
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, 0);  // uncompressed
  Put32(out, pixel_bytes);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, 256);
  Put32(out, 0);

  for (const PaletteEntry& c : picture.colours) {
    out.push_back(c.blue);
    out.push_back(c.green);
    out.push_back(c.red);
    out.push_back(0);
  }
  // A positive height in the header means that the bottom row comes first.
  for (int y = picture.height - 1; y >= 0; --y) {
    const auto row = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width;
    out.insert(out.end(), row, row + picture.width);
    out.insert(out.end(), static_cast<std::size_t>(stride - picture.width), picture.padding);
  }
  return out;
}

bool WriteBmp8(const std::string& path, const Picture8& picture) {
  return WriteFileBytes(path, EncodeBmp8(picture));
}
