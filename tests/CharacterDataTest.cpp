// The game's character pictures in data/: the banks have the characters the game puts, and
// at dither 0 every opaque pixel keeps its file colour exactly in the frame palette.
#include <fstream>
#include <iterator>

#include "tests/CharTestSupport.h"

namespace {

const std::string kData = std::string(VELMORTA_SOURCE_DIR) + "/data/";

// An 8-bit bitmap kept as raw bytes, so the loader's result can be compared with a reading that
// does not go through the loader. The pixels start at 1078, after 54 header bytes and 256 colour
// entries of 4 bytes.
struct FilePicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bytes;
  // Takes y from the top although the file stores the bottom row first, with rows padded to a
  // multiple of 4 bytes. At width 30 and height 21 the stride is 32, so (0, 20) reads byte 1078
  // and (0, 0) reads 1078 + 640.
  std::uint8_t Index(int x, int y) const {
    const int stride = (width + 3) & ~3;
    return bytes[1078 + static_cast<std::size_t>((height - 1 - y) * stride + x)];
  }
  // The table stores blue, green, red, hence the reversed order. The entry's fourth byte is left
  // out and set to 0.
  PaletteEntry Colour(std::uint8_t index) const {
    const std::uint8_t* entry = bytes.data() + 54 + 4 * index;
    return PaletteEntry{entry[2], entry[1], entry[0], 0};
  }
};

FilePicture ReadPicture(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  FilePicture picture;
  picture.bytes.assign(std::istreambuf_iterator<char>(file), {});
  EXPECT_GE(picture.bytes.size(), 1078u) << path;
  std::memcpy(&picture.width, picture.bytes.data() + 18, 4);
  std::memcpy(&picture.height, picture.bytes.data() + 22, 4);
  const int stride = (picture.width + 3) & ~3;
  // An exact size means that the pixels directly follow a full colour table, which the fixed
  // offset in Index relies on.
  EXPECT_EQ(picture.bytes.size(), 1078u + static_cast<std::size_t>(stride * picture.height))
      << path;
  return picture;
}

TEST(CharacterData, BanksHoldTheGamesCharactersInLosslessColours) {
  const struct {
    std::string name;
    int count;
  } banks[] = {{"title", 1}, {"macine", 8},   {"ready", 2},
               {"tim", 2},   {"en/title", 1}, {"en/tim", 2}};
  const std::array<PaletteEntry, 256> colours = TGW::GeneratedColours();
  const TLogPalette palette(colours.data(), 256);
  for (const auto& bank_file : banks) {
    const auto bank = TSPRT().LoadBank(kData + bank_file.name, palette, 0);
    ASSERT_EQ(bank->CharCount, bank_file.count) << bank_file.name;
    for (int number = 1; number <= bank->CharCount; ++number) {
      char file[64];
      std::snprintf(file, sizeof file, "%s%03d.bmp", bank_file.name.c_str(), number);
      SCOPED_TRACE(file);
      const FilePicture picture = ReadPicture(kData + file);
      ASSERT_NE(bank->Chars[number - 1], nullptr);
      const TImageRecord record(bank->Chars[number - 1]);
      const auto rows = Decode(*bank, number);
      // Turns the anchor back into the box's place in the picture: the anchor is the picture's
      // centre measured from the box corner. With width 30 the centre is 32 / 2 = 16, so an
      // AnchorX of 6 puts the box at column 10.
      const int left = ((picture.width + 3) & ~3) / 2 - record.AnchorX;
      const int top = picture.height / 2 - record.AnchorY;
      const std::uint8_t key = picture.Index(0, 0);
      int wrong = 0;
      for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
          const bool in_box =
              x >= left && y >= top && x < left + record.BoxWidth && y < top + record.BoxHeight;
          // The decoded rows cover only the box; a pixel outside it was trimmed away and counts as
          // transparent.
          const std::uint8_t drawn = in_box ? rows[y - top][x - left] : 0;
          const std::uint8_t index = picture.Index(x, y);
          if (index == key) {
            wrong += drawn != 0;
          } else {
            // Compares colours, not numbers, because the file's own table may order its colours
            // differently from the frame palette.
            wrong += drawn == 0 || colours[drawn] != picture.Colour(index);
          }
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST(CharacterData, PicturesHaveTheirSizes) {
  const FilePicture title = ReadPicture(kData + "title001.bmp");
  EXPECT_LE(title.width, 360);
  EXPECT_LE(title.height, 360);
  const FilePicture car = ReadPicture(kData + "macine001.bmp");
  EXPECT_GE(car.width, 24);
  EXPECT_LE(car.width, 32);
  for (int heading = 2; heading <= 8; ++heading) {
    const FilePicture other = ReadPicture(kData + "macine00" + std::to_string(heading) + ".bmp");
    EXPECT_EQ(other.width, car.width) << heading;
    EXPECT_EQ(other.height, car.height) << heading;
  }
  // The car's reference point, the anchor, is the middle of the drawn car: the centre of its
  // opaque pixels lies within a pixel of the anchor's corner.
  const std::array<PaletteEntry, 256> colours = TGW::GeneratedColours();
  const auto cars = TSPRT().LoadBank(kData + "macine", TLogPalette(colours.data(), 256), 0);
  for (int heading = 1; heading <= cars->CharCount; ++heading) {
    const TImageRecord record(cars->Chars[heading - 1]);
    double sum_x = 0, sum_y = 0;
    int count = 0;
    const auto rows = Decode(*cars, heading);
    for (std::size_t y = 0; y < rows.size(); ++y) {
      for (std::size_t x = 0; x < rows[y].size(); ++x) {
        if (rows[y][x] == 0) continue;
        // Adding 0.5 takes the middle of each pixel, which makes the mean comparable with an
        // anchor that lies on a pixel corner. Opaque columns 0 to 3 average to 2.0, the corner
        // between columns 1 and 2.
        sum_x += static_cast<double>(x) + 0.5;
        sum_y += static_cast<double>(y) + 0.5;
        ++count;
      }
    }
    EXPECT_NEAR(sum_x / count, record.AnchorX, 1.0) << heading;
    EXPECT_NEAR(sum_y / count, record.AnchorY, 1.0) << heading;
  }
}

}  // namespace
