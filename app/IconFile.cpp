/*
 * Decodes the first image of an icon held in memory into palette indices, a colour table and
 * opacity flags, with the top row first. All sizes are checked before any pixel is read, and the
 * result is built in a local, so a false return leaves the caller's icon untouched.
 */
#include "app/IconFile.h"

#include "platform/files/LittleEndian.h"

// Layout: a 6-byte directory (reserved 0, type 1, count), 16-byte entries (width, height,
// colours, reserved, planes, bits, image size, image offset); each image is a bitmap info header
// whose height counts the colour rows and the mask rows, the colour table, the pixel rows bottom
// up, then the one-bit mask rows (1 = transparent), every row padded to 4 bytes.
bool ParseIcon(const std::uint8_t* data, std::size_t size, TIcon& icon) {
  if (!data || size < 6 + 16) return false;
  if (LoadLE16(data) != 0 || LoadLE16(data + 2) != 1 || LoadLE16(data + 4) < 1) return false;
  const std::uint8_t* entry = data + 6;
  const std::uint32_t image_size = LoadLE32(entry + 8);
  const std::uint32_t offset = LoadLE32(entry + 12);
  // The offset is compared first so that size - offset cannot wrap below zero; the 40-byte minimum
  // keeps the header reads below inside the image.
  if (offset > size || image_size > size - offset || image_size < 40) return false;
  const std::uint8_t* image = data + offset;

  const std::uint32_t header_size = LoadLE32(image);
  const auto width = static_cast<std::int32_t>(LoadLE32(image + 4));
  const auto double_height = static_cast<std::int32_t>(LoadLE32(image + 8));
  const int bits = LoadLE16(image + 14);
  const std::uint32_t compression = LoadLE32(image + 16);
  if (header_size != 40 || compression != 0 || (bits != 4 && bits != 8)) return false;
  // The stored height counts colour and mask rows together, so 512 here means 256 visible rows,
  // and an odd value cannot be halved.
  if (width <= 0 || width > 256 || double_height <= 0 || double_height > 512 ||
      double_height % 2 != 0) {
    return false;
  }
  const int height = double_height / 2;
  const int colours = 1 << bits;
  // Rounds each row up to whole 32-bit words: 32 pixels at 4 bits take 16 bytes, and their mask
  // row takes 4. With 16 colours and 32 rows the image needs 40 + 64 + 20 * 32 = 744 bytes.
  const std::size_t pixel_stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  const std::size_t mask_stride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  const std::size_t needed = 40 + 4 * static_cast<std::size_t>(colours) +
                             (pixel_stride + mask_stride) * static_cast<std::size_t>(height);
  if (needed > image_size) return false;

  TIcon result;
  result.Width = width;
  result.Height = height;
  const std::uint8_t* table = image + 40;
  for (int i = 0; i < colours; ++i) {
    // Table entries are stored blue, green, red, so they are picked in reverse; the fourth byte is
    // ignored.
    result.Colours.push_back(PaletteEntry{table[4 * i + 2], table[4 * i + 1], table[4 * i], 0});
  }
  const std::uint8_t* rows = table + 4 * colours;
  const std::uint8_t* masks = rows + pixel_stride * static_cast<std::size_t>(height);
  const auto area = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  result.Pixels.resize(area);
  result.Opaque.resize(area);
  for (int y = 0; y < height; ++y) {
    // Flips the picture: y = 0 reads the last stored row, and the mask rows are flipped alike.
    const std::uint8_t* row = rows + pixel_stride * static_cast<std::size_t>(height - 1 - y);
    const std::uint8_t* mask = masks + mask_stride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      // At 4 bits the high half is the left pixel: byte 0x3A gives 3, then 10.
      const std::uint8_t value =
          bits == 8 ? row[x] : static_cast<std::uint8_t>((row[x / 2] >> ((x % 2) ? 0 : 4)) & 15);
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(x);
      result.Pixels[at] = value;
      // The leftmost pixel is the highest mask bit, so x = 10 tests 0x20 in byte 1.
      result.Opaque[at] = (mask[x / 8] & (0x80 >> (x % 8))) ? 0 : 1;
    }
  }
  icon = std::move(result);
  return true;
}
