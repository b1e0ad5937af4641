#include "engine/TfoBG.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <vector>

#include "platform/files/LittleEndian.h"
#include "tests/BackgroundFixtures.h"
#include "tests/ScopedTempDir.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

const std::string kNotFound = "ファイルを見つけることが出来ませんでした\r\n";
const std::string kOnlyBmp = "サポートしているのは *.BMP だけです。";

struct Loaded {
  ScopedTempDir dir;
  TfoBG bg;
  TLogPalette palette = GeneratedPalette();

  // The warning the load asks for, empty when none.
  std::string Load(const std::string& name, const Bytes& bytes, int level = 0) {
    return bg.LoadBmp(dir.Write(name, bytes), palette, level);
  }
  // Byte (x, y) of tile n.
  std::uint8_t Pixel(int n, int x, int y) const {
    return bg.TileTop[n * TfoBG::TileBytes + y * TfoBG::TileSize + x];
  }
};

// Headers of the one layout read, a colour table of the generated palette, and `rows` stored
// rows of `row_bytes` bytes, stored row k filled with the value k.
Bytes RawBmp(std::int32_t width, std::int32_t height, int rows, int row_bytes) {
  Picture8 header = MakePicture(0, 0, [](int, int) { return std::uint8_t{0}; });
  Bytes bytes = EncodeBmp8(header);
  StoreLE32(bytes.data() + 18, static_cast<std::uint32_t>(width));
  StoreLE32(bytes.data() + 22, static_cast<std::uint32_t>(height));
  for (int k = 0; k < rows; ++k) bytes.insert(bytes.end(), row_bytes, static_cast<std::uint8_t>(k));
  return bytes;
}
}  // namespace

TEST(TfoBG, CutsTilesAcrossThenDownFromTheTopAndDropsNarrowStrips) {
  // 100 × 64 and 100 × 70: three tiles across, two down; the 4-pixel strip on the right and
  // the 6-pixel strip at the bottom belong to no tile. Rows are stored bottom-up, so the
  // bottom strip is the first data in the file.
  for (const int height : {64, 70}) {
    Loaded t;
    EXPECT_EQ(t.Load("pic.bmp", EncodeBmp8(MakePicture(100, height, TilePattern))), "");
    ASSERT_EQ(t.bg.TileCount(), 6) << height;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(t.bg.TileTop) % 32, 0u);
    EXPECT_EQ(t.bg.TileEnd - t.bg.TileTop, 6 * 1024);
    for (int n = 0; n < 6; ++n) {
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
          ASSERT_EQ(t.Pixel(n, x, y), TilePattern(32 * (n % 3) + x, 32 * (n / 3) + y))
              << "tile " << n << " at " << x << "," << y << " of a picture 100 × " << height;
        }
      }
    }
  }
}

TEST(TfoBG, DitherLevelMakesACheckerboardOfTwoNearestEntries) {
  // Colour-table entry 5 is the grey (100, 100, 100). Raised by 16 it is nearest to the grey
  // 111, lowered by 16 to the grey 79; unchanged it is nearest to 95.
  Picture8 picture = MakePicture(64, 32, [](int, int) { return std::uint8_t{5}; });
  picture.colours[5] = {100, 100, 100, 0};
  const Bytes bytes = EncodeBmp8(picture);
  const std::uint8_t grey79 = 1 + 4 + 16;
  const std::uint8_t grey95 = grey79 + 64;
  const std::uint8_t grey111 = grey79 + 128;

  Loaded t;
  t.Load("pic.bmp", bytes, 16);
  ASSERT_EQ(t.bg.TileCount(), 2);
  for (int n = 0; n < 2; ++n) {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const bool even = (32 * n + x + y) % 2 == 0;
        ASSERT_EQ(t.Pixel(n, x, y), even ? grey111 : grey79) << n << " " << x << "," << y;
      }
    }
  }
  t.Load("pic.bmp", bytes, 0);
  for (int i = 0; i < 2 * 1024; ++i) ASSERT_EQ(t.bg.TileTop[i], grey95);
}

TEST(TfoBG, RefusesMissingFilesAndOtherExtensions) {
  struct Case {
    std::string stored;  // file written in the folder, or empty
    std::string asked;   // name given to LoadBmp
    std::string message;
  };
  const Case cases[] = {
      {"", "missing.bmp", kNotFound + "missing.bmp"},
      {"PIC.BMP", "PIC.BMP", kOnlyBmp},
      {"pic.Bmp", "pic.Bmp", kOnlyBmp},
      {"pic.txt", "pic.txt", kOnlyBmp},
      {"pic", "pic", kOnlyBmp},
      {"pic.bmp", "pic.bmp", ""},
  };
  const Bytes bytes = EncodeBmp8(MakePicture(32, 32, TilePattern));
  for (const Case& c : cases) {
    Loaded t;
    if (!c.stored.empty()) t.dir.Write(c.stored, bytes);
    EXPECT_EQ(t.bg.LoadBmp(c.asked, t.palette, 0), c.message) << c.asked;
    if (c.message.empty()) {
      EXPECT_EQ(t.bg.TileCount(), 1) << c.asked;
      continue;
    }
    EXPECT_EQ(t.bg.TileBuf, nullptr) << c.asked;
    EXPECT_EQ(t.bg.TileCount(), 0) << c.asked;
  }
}

TEST(TfoBG, AFolderNamedLikeAPictureIsSaidToBeOneAndADotInAFolderIsNoExtension) {
  Loaded t;
  std::filesystem::create_directory(t.dir.Path() / "folder.bmp");
  std::filesystem::create_directory(t.dir.Path() / "v1.5");
  t.dir.Write("v1.5/pic", EncodeBmp8(MakePicture(32, 32, TilePattern)));
  EXPECT_EQ(t.bg.LoadBmp("folder.bmp", t.palette, 0),
            "ファイル \"folder.bmp\" を読み込めません。\r\n同じ名前のフォルダーがあります。");
  EXPECT_EQ(t.bg.LoadBmp("v1.5/pic", t.palette, 0), kOnlyBmp);
}

TEST(TfoBG, AFailedLoadAfterAGoodOneLeavesTheObjectEmpty) {
  Loaded t;
  t.Load("good.bmp", EncodeBmp8(MakePicture(64, 64, TilePattern)));
  ASSERT_EQ(t.bg.TileCount(), 4);
  EXPECT_EQ(t.bg.LoadBmp("gone.bmp", t.palette, 0), kNotFound + "gone.bmp");
  EXPECT_EQ(t.bg.TileBuf, nullptr);
  EXPECT_EQ(t.bg.TileCount(), 0);

  t.Load("good.bmp", EncodeBmp8(MakePicture(64, 64, TilePattern)));
  t.dir.Write("good.BMP", {});
  EXPECT_EQ(t.bg.LoadBmp("good.BMP", t.palette, 0), kOnlyBmp);
  EXPECT_EQ(t.bg.TileCount(), 0);

  // An empty object counts every cell as invalid and draws nothing.
  auto map = std::make_unique<TTileMap>();
  std::vector<std::uint8_t> frame(64 * 64, 0xEE);
  EXPECT_TRUE(t.bg.DrawMap(*map, FrameView{frame.data(), 64, 64, 64}, 0, 0));
  EXPECT_EQ(std::count(frame.begin(), frame.end(), 0xEE), 64 * 64);

  t.Load("good.bmp", EncodeBmp8(MakePicture(64, 64, TilePattern)));
  t.bg.FreeBmp();
  EXPECT_EQ(t.bg.TileBuf, nullptr);
  EXPECT_EQ(t.bg.TileCount(), 0);
}

TEST(TfoBG, ReadsOnlyWholeRowsInsideTheFileWhateverTheHeaderSays) {
  // Rows the file does not hold are not read: the picture is the rows present (its bottom
  // part, as rows are stored bottom-up). Other impossible sizes give no tiles.
  struct Case {
    const char* what;
    Bytes bytes;
    int tiles;
    int top_row;  // the stored row that becomes the top row of tile 0
  };
  Bytes tiny = RawBmp(64, 64, 0, 0);
  tiny.resize(10);
  Bytes no_table = RawBmp(64, 64, 0, 0);
  no_table.resize(54 + 100);
  const Case cases[] = {
      {"shorter than its headers", tiny, 0, 0},
      {"colour table cut short", no_table, 0, 0},
      {"headers only", RawBmp(64, 64, 0, 0), 0, 0},
      {"negative width", RawBmp(-64, 64, 64, 64), 0, 0},
      {"negative height (top-down)", RawBmp(64, -64, 64, 64), 0, 0},
      {"zero width", RawBmp(0, 64, 64, 64), 0, 0},
      {"40 of 64 rows", RawBmp(64, 64, 40, 64), 2, 39},
      {"part of a row after 32 whole ones",
       [] {
         Bytes b = RawBmp(32, 64, 32, 32);
         b.insert(b.end(), 31, 0x99);
         return b;
       }(),
       1, 31},
      {"height 2^31 - 1", RawBmp(32, INT_MAX, 32, 32), 1, 31},
      {"width 2^31 - 1", RawBmp(INT_MAX, 64, 64, 64), 0, 0},
      {"width × height past 2^32", RawBmp(65536, 65536, 2, 65536), 0, 0},
      {"more rows than the height", RawBmp(32, 32, 40, 32), 1, 31},
  };
  for (const Case& c : cases) {
    Loaded t;
    EXPECT_EQ(t.Load("pic.bmp", c.bytes), "") << c.what;
    ASSERT_EQ(t.bg.TileCount(), c.tiles) << c.what;
    if (c.tiles > 0) {
      EXPECT_EQ(t.Pixel(0, 0, 0), c.top_row) << c.what;
      EXPECT_EQ(t.Pixel(0, 0, 31), c.top_row - 31) << c.what;
    }
  }
}

namespace {
// The plane pixel by pixel: destination pixel (px, py) shows plane pixel (sx + px, sy + py)
// modulo 8192; a pixel whose cell is not a tile number is left as it is.
bool ReferenceDraw(const TfoBG& bg, const TTileMap& map, std::uint8_t* dest, int stride, int width,
                   int height, int scroll_x, int scroll_y) {
  bool invalid = false;
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      const int wx = ((scroll_x & 8191) + px) % 8192;
      const int wy = ((scroll_y & 8191) + py) % 8192;
      const std::int32_t cell = map[MapIndex(wx / 32, wy / 32)];
      if (cell < 0 || cell >= bg.TileCount()) {
        invalid = true;
        continue;
      }
      dest[py * stride + px] = bg.TileTop[cell * 1024 + (wy % 32) * 32 + wx % 32];
    }
  }
  return invalid;
}

struct Plane {
  Loaded t;
  std::unique_ptr<TTileMap> map = std::make_unique<TTileMap>();

  // A 96 × 128 picture (12 tiles) and cells that name tiles by column and row.
  Plane() {
    t.Load("plane.bmp", EncodeBmp8(MakePicture(96, 128, TilePattern)));
    for (int c = 0; c < 256; ++c) {
      for (int r = 0; r < 256; ++r) (*map)[MapIndex(c, r)] = (c * 5 + r * 7) % 12;
    }
  }
  // Draws into a frame of `width` × `height` inside rows of width + 8, filled with 0xEE.
  std::vector<std::uint8_t> Draw(int width, int height, int sx, int sy, bool* invalid = nullptr) {
    std::vector<std::uint8_t> frame(static_cast<std::size_t>((width + 8) * height), 0xEE);
    const bool result =
        t.bg.DrawMap(*map, FrameView{frame.data(), width + 8, width, height}, sx, sy);
    if (invalid) *invalid = result;
    return frame;
  }
  std::uint8_t TilePixel(int column, int row, int x, int y) const {
    return t.Pixel((*map)[MapIndex(column & 255, row & 255)], x, y);
  }
};
}  // namespace

TEST(TfoBGDrawMap, MatchesThePlanePixelByPixelAtAnyScrollAndSize) {
  Plane p;
  std::mt19937 random(7);
  // Some cells invalid, of both kinds.
  for (int i = 0; i < 3000; ++i) {
    (*p.map)[random() % kMapCells] = (random() % 2) ? -1 : 12 + static_cast<int>(random() % 3);
  }
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{360, 360}, {1, 1}, {33, 65}, {32, 32}, {7, 300}};
  const int scrolls[][2] = {{0, 0},      {8192, 0},   {-1, -1},        {31, 31},
                            {-96, 8232}, {8096, 40},  {12345, -54321}, {INT_MIN, INT_MAX},
                            {8191, 32},  {5000, 7000}};
  for (const Size& size : sizes) {
    for (const auto& scroll : scrolls) {
      const int stride = size.width + 8;
      std::vector<std::uint8_t> expected(static_cast<std::size_t>(stride * size.height), 0xEE);
      const bool expected_invalid = ReferenceDraw(p.t.bg, *p.map, expected.data(), stride,
                                                  size.width, size.height, scroll[0], scroll[1]);
      bool invalid = false;
      const auto frame = p.Draw(size.width, size.height, scroll[0], scroll[1], &invalid);
      ASSERT_EQ(frame, expected) << size.width << "x" << size.height << " at " << scroll[0] << ","
                                 << scroll[1];
      EXPECT_EQ(invalid, expected_invalid);
    }
  }
}

TEST(TfoBGDrawMap, EdgesOfTheVisibleBlocks) {
  Plane p;
  // At (0, 0) a 360 × 360 area shows columns and rows 0..11, the last cut to 8 pixels.
  auto frame = p.Draw(360, 360, 0, 0);
  const int stride = 368;
  EXPECT_EQ(frame[359], p.TilePixel(11, 0, 7, 0));
  EXPECT_EQ(frame[352], p.TilePixel(11, 0, 0, 0));
  EXPECT_EQ(frame[359 * stride + 359], p.TilePixel(11, 11, 7, 7));
  EXPECT_EQ(frame[360], 0xEE);  // nothing beyond the area

  // x 8192 shows the same as 0; x -1 shows map column 255's last pixel column first.
  EXPECT_EQ(p.Draw(360, 360, 8192, 0), frame);
  frame = p.Draw(360, 360, -1, 0);
  EXPECT_EQ(frame[0], p.TilePixel(255, 0, 31, 0));
  EXPECT_EQ(frame[1], p.TilePixel(0, 0, 0, 0));

  // At (31, 31) the top-left block is only the bottom-right pixel of its tile.
  frame = p.Draw(360, 360, 31, 31);
  EXPECT_EQ(frame[0], p.TilePixel(0, 0, 31, 31));
  EXPECT_EQ(frame[1], p.TilePixel(1, 0, 0, 31));
  EXPECT_EQ(frame[stride], p.TilePixel(0, 1, 31, 0));

  // (-96, 8192 + 40) is (8096, 40).
  EXPECT_EQ(p.Draw(360, 360, -96, 8192 + 40), p.Draw(360, 360, 8096, 40));
}

TEST(TfoBGDrawMap, InvalidCellsKeepTheirPixelsAndAreReported) {
  Plane p;
  (*p.map)[MapIndex(1, 0)] = -1;
  (*p.map)[MapIndex(0, 1)] = 12;  // the number of tiles
  bool invalid = false;
  const auto frame = p.Draw(64, 64, 0, 0, &invalid);
  EXPECT_TRUE(invalid);
  const int stride = 72;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      ASSERT_EQ(frame[y * stride + 32 + x], 0xEE);
      ASSERT_EQ(frame[(32 + y) * stride + x], 0xEE);
      ASSERT_EQ(frame[y * stride + x], p.TilePixel(0, 0, x, y));
      ASSERT_EQ(frame[(32 + y) * stride + 32 + x], p.TilePixel(1, 1, x, y));
    }
  }
  // The same cells out of sight are not reported.
  p.Draw(32, 32, 0, 0, &invalid);
  EXPECT_FALSE(invalid);
}

TEST(TfoBGDrawMap, AnAreaWithoutPixelsDrawsNothing) {
  Plane p;
  std::vector<std::uint8_t> frame(64, 0xEE);
  for (const auto& area : {std::pair{0, 8}, std::pair{8, 0}, std::pair{-5, 8}, std::pair{8, -5}}) {
    EXPECT_FALSE(p.t.bg.DrawMap(*p.map, FrameView{frame.data(), 8, area.first, area.second}, 3, 3));
  }
  EXPECT_EQ(std::count(frame.begin(), frame.end(), 0xEE), 64);
}
