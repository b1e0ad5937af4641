// The character loader: the bank's data block byte for byte, the trimmed box and anchor, the
// colour conversion and the series of files, and what files of other layouts produce.
#include <algorithm>
#include <cstring>

#include "tests/CharTestSupport.h"
#include "tools/lib/WriteFile.h"

namespace {

class CharBankTest : public ::testing::Test {
 protected:
  CharBankTest() : palette_entries(TGW::GeneratedColours()), palette(palette_entries.data(), 256) {}

  std::unique_ptr<TCharBank> Load(const std::string& name, int dither = 0) {
    return TSPRT().LoadBank(dir / name, palette, dither);
  }
  void Write(const std::string& file, const Picture8& picture) {
    ASSERT_TRUE(WriteBmp8(dir / file, picture));
  }
  void WriteBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(WriteFileBytes(dir / file, bytes));
  }

  std::array<PaletteEntry, 256> palette_entries;
  TLogPalette palette;
  TempDir dir;
};

// Expected data-block bytes, written as the words and bytes the layout is made of.
class Block {
 public:
  Block& Word(std::int32_t v) {
    const auto at = bytes.size();
    bytes.resize(at + 4);
    std::memcpy(bytes.data() + at, &v, 4);
    return *this;
  }
  Block& Bytes(std::initializer_list<std::uint8_t> list) {
    bytes.insert(bytes.end(), list);
    return *this;
  }
  Block& Align() {
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    return *this;
  }
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> BlockOf(const TCharBank& bank) {
  return {bank.DataBlock.get(), bank.DataBlock.get() + bank.DataSize};
}

TEST_F(CharBankTest, EncodesTheDataBlockByteForByte) {
  // 7 wide (stride 8), 5 high: a fully transparent row inside the box, runs at both edges, and
  // padding bytes of an opaque colour that must stay outside the box.
  Picture8 first = Picture({".......",  //
                            "..aa.b.",  //
                            ".......",  //
                            ".c....d",  //
                            "......."});
  first.padding = 9;
  Write("enc001.bmp", first);
  Write("enc002.bmp", Picture({"...", "..."}));  // no opaque pixel: an empty character
  Write("enc003.bmp", Picture({".e"}));

  const auto bank = Load("enc");
  Block expected;
  // Entry 1 at offset 0: anchor (8/2 - 1, 5/2 - 1), box 6 × 3, rows at 12, 44 and 52.
  expected.Word(1).Word(89).Word(3).Word(1).Word(6).Word(3).Word(12).Word(44).Word(52);
  expected.Word(1).Word(2).Bytes({5, 5}).Align().Word(1).Word(1).Bytes({6}).Align();
  expected.Word(1).Word(0);
  expected.Word(6).Word(0);
  expected.Word(0).Word(1).Bytes({7}).Align().Word(4).Word(1).Bytes({8});
  // Entry 2 follows directly, at offset 97: empty.
  expected.Word(2).Word(0);
  // Entry 3 at offset 105: anchor (4/2 - 1, 1/2 - 0), box 1 × 1, its row at 4, segment at 136.
  expected.Word(1).Word(32).Word(1).Word(0).Word(1).Word(1).Word(4);
  expected.Align().Word(0).Word(1).Bytes({9});
  expected.Word(0).Word(0);  // end of the block

  EXPECT_EQ(BlockOf(*bank), expected.bytes);
  ASSERT_EQ(bank->CharCount, 3);
  EXPECT_EQ(bank->Chars[0], bank->DataBlock.get() + 8);
  EXPECT_EQ(bank->Chars[1], nullptr);
  EXPECT_EQ(bank->Chars[2], bank->DataBlock.get() + 113);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bank->DataBlock.get()) % 4, 0u);
}

TEST_F(CharBankTest, BoxAndAnchorFollowTheStoredPictureCentre) {
  struct Case {
    int width, height;
    int left, top, right, bottom;  // the opaque rectangle
    std::int32_t anchor_x, anchor_y;
  };
  const Case cases[] = {
      {30, 21, 10, 5, 19, 9, 16 - 10, 10 - 5},  // even width, stride 32
      {33, 21, 10, 5, 19, 9, 18 - 10, 10 - 5},  // odd width, stride 36
      {32, 20, 0, 0, 31, 19, 16, 10},           // opaque up to every edge
      {5, 3, 4, 2, 4, 2, 4 - 4, 1 - 2},         // anchor outside the box
  };
  for (const Case& c : cases) {
    Picture8 picture = Picture({});
    picture.width = c.width;
    picture.height = c.height;
    picture.pixels.assign(static_cast<std::size_t>(c.width * c.height), 0);
    for (int y = c.top; y <= c.bottom; ++y) {
      for (int x = c.left; x <= c.right; ++x) picture.pixels[y * c.width + x] = 5;
    }
    if (c.left == 0 && c.top == 0) picture.pixels[0] = 0;  // the key stays at the corner
    Write("box001.bmp", picture);
    const auto bank = Load("box");
    const TImageRecord record(bank->Chars[0]);
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(record.AnchorX, c.anchor_x);
    EXPECT_EQ(record.AnchorY, c.anchor_y);
    EXPECT_EQ(record.BoxWidth, c.right - c.left + 1);
    EXPECT_EQ(record.BoxHeight, c.bottom - c.top + 1);
  }
}

TEST_F(CharBankTest, SeriesEndsAtTheFirstMissingNumberAndAfter999) {
  const Picture8 dot = Picture({".a"});
  Write("gap001.bmp", dot);
  Write("gap002.bmp", dot);
  Write("gap004.bmp", dot);
  EXPECT_EQ(Load("gap")->CharCount, 2);

  Write("full001.bmp", dot);
  for (int k = 2; k <= 1000; ++k) {
    char file[32];
    std::snprintf(file, sizeof file, "full%03d.bmp", k);
    std::filesystem::create_hard_link(dir / "full001.bmp", dir / file);
  }
  EXPECT_EQ(Load("full")->CharCount, 999);
}

// Files of other layouts, short files and absurd sizes: the loader reads only what the file
// holds (missing bytes count as 0), and a header's sizes take no memory beyond what the file
// holds; each such file still counts as one character, empty when it has no opaque pixel.
TEST_F(CharBankTest, FilesOfOtherLayoutsGiveEmptyCharactersWithoutReadingBeyondThem) {
  auto header = [](std::int32_t width, std::int32_t height) {
    std::vector<std::uint8_t> bytes(54, 0);
    std::memcpy(bytes.data() + 18, &width, 4);
    std::memcpy(bytes.data() + 22, &height, 4);
    return bytes;
  };
  const std::vector<std::uint8_t> cases[] = {
      {},
      {'B', 'M', 1, 2, 3},
      header(4, 4),
      header(0, 4),
      header(4, -4),
      header(-1, 1),
      header(0x7FFFFFFF, 0x7FFFFFFF),
      header(65536, 65536),
      header(4097, 1),
      header(4096, 4096),
      header(1, 0x7FFFFFFF),
      header(0x7FFFFFFD, 2),
      header(-0x7FFFFFFF - 1, -0x7FFFFFFF - 1),
  };
  for (const auto& bytes : cases) {
    WriteBytes("odd001.bmp", bytes);
    const auto bank = Load("odd");
    SCOPED_TRACE(testing::Message() << "file of " << bytes.size() << " bytes");
    ASSERT_EQ(bank->CharCount, 1);
    EXPECT_EQ(bank->Chars[0], nullptr);
  }
}

// A picture of one colour on the key colour: `width` × `height`, opaque in the given columns
// of the bottom row and the column 0 of the top row left as key.
Picture8 WidePicture(int width, int height) {
  Picture8 picture = Picture({"k"});
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<std::size_t>(width) * height, Legend().at('k'));
  return picture;
}

TEST_F(CharBankTest, PicturesWiderThan4096PixelsLoadWhenTheFileHoldsThem) {
  // 5000 × 3: opaque pixels at both ends of the middle row, the last one past column 4096.
  Picture8 wide = WidePicture(5000, 3);
  wide.pixels[5000 + 10] = Legend().at('a');
  wide.pixels[5000 + 4990] = Legend().at('b');
  Write("wide001.bmp", wide);
  // 2 × 6000: one opaque pixel near the bottom.
  Picture8 tall = WidePicture(2, 6000);
  tall.pixels[5990 * 2 + 1] = Legend().at('c');
  Write("tall001.bmp", tall);

  const auto wide_bank = Load("wide");
  ASSERT_NE(wide_bank->Chars[0], nullptr);
  const TImageRecord w(wide_bank->Chars[0]);
  EXPECT_EQ(w.BoxWidth, 4981);
  EXPECT_EQ(w.BoxHeight, 1);
  EXPECT_EQ(w.AnchorX, 2500 - 10);
  EXPECT_EQ(w.AnchorY, 1 - 1);
  const auto row = Decode(*wide_bank, 1)[0];
  EXPECT_EQ(row.front(), 5);
  EXPECT_EQ(row.back(), 6);
  EXPECT_EQ(std::count(row.begin(), row.end(), 0), 4979);

  const auto tall_bank = Load("tall");
  ASSERT_NE(tall_bank->Chars[0], nullptr);
  const TImageRecord t(tall_bank->Chars[0]);
  EXPECT_EQ(t.BoxWidth, 1);
  EXPECT_EQ(t.BoxHeight, 1);
  EXPECT_EQ(t.AnchorX, 2 - 1);
  EXPECT_EQ(t.AnchorY, 3000 - 5990);
}

// Only the bottom rows of a picture claimed a million rows high are in the file: they are read
// where the picture has them, the rows above are transparent and take no memory.
TEST_F(CharBankTest, ATallPictureWhoseFileHoldsOnlyItsBottomRowsKeepsItsAnchor) {
  std::vector<std::uint8_t> bytes = EncodeBmp8(Picture({"k..k", "kaak"}));
  const std::int32_t height = 1'000'000;
  std::memcpy(bytes.data() + 22, &height, 4);
  WriteBytes("claim001.bmp", bytes);
  const auto bank = Load("claim");
  ASSERT_NE(bank->Chars[0], nullptr);
  const TImageRecord record(bank->Chars[0]);
  // The file's first row is the picture's bottom row (999999), its second row 999998.
  EXPECT_EQ(record.BoxHeight, 2);
  EXPECT_EQ(record.BoxWidth, 4);
  EXPECT_EQ(record.AnchorY, height / 2 - 999998);
  EXPECT_EQ(Decode(*bank, 1),
            (std::vector<std::vector<std::uint8_t>>{{11, 0, 0, 11}, {11, 5, 5, 11}}));
}

// A row held only in part is read whole while the bytes it lacks stay few; a width that would
// make a file of a few bytes take hundreds of megabytes gives an empty character.
TEST_F(CharBankTest, APartlyHeldRowIsReadOnlyWhileItsMissingBytesStayFew) {
  std::vector<std::uint8_t> bytes = EncodeBmp8(Picture({".ab.", "...."}));
  bytes.resize(bytes.size() - 2);  // the top row lacks its last two bytes, "b."
  WriteBytes("part001.bmp", bytes);
  const auto part = Load("part");
  ASSERT_NE(part->Chars[0], nullptr);
  EXPECT_EQ(Decode(*part, 1), (std::vector<std::vector<std::uint8_t>>{{5}}));

  for (const std::int32_t width : {200'000'000, 0x7FFFFFFC}) {
    std::vector<std::uint8_t> claim = EncodeBmp8(Picture({"aaaa"}));
    std::memcpy(claim.data() + 18, &width, 4);
    WriteBytes("wider001.bmp", claim);
    const auto bank = Load("wider");
    ASSERT_EQ(bank->CharCount, 1) << width;
    EXPECT_EQ(bank->Chars[0], nullptr) << width;
  }
}

TEST_F(CharBankTest, ShortPixelDataKeepsTheRowsTheFileHas) {
  // 4 × 4, bottom row first: only the two bottom rows are in the file. The missing top rows read
  // as index 0, which the top-left pixel then makes transparent.
  std::vector<std::uint8_t> bytes = EncodeBmp8(Picture({"bbbb", "bbbb", "aaaa", "a..a"}));
  bytes.resize(bytes.size() - 8);
  WriteBytes("short001.bmp", bytes);
  const auto bank = Load("short");
  const TImageRecord record(bank->Chars[0]);
  EXPECT_EQ(record.BoxHeight, 2);
  EXPECT_EQ(record.AnchorY, 4 / 2 - 2);
  EXPECT_EQ(record.BoxWidth, 4);
}

TEST_F(CharBankTest, TopLeftIndexIsTransparentEverywhereAndIndexZeroBecomesGrey) {
  // 'k' (index 11) at the top-left is the key, also inside the figure; '.' (index 0, black) is
  // an ordinary colour here and lands on frame index 0, so it is drawn in the first grey that
  // does not: (31, 31, 31), number 64.
  Write("key001.bmp", Picture({"kkkk",  //
                               "kaka",  //
                               "k.ak"}));
  const auto bank = Load("key");
  const std::vector<std::vector<std::uint8_t>> expected = {{5, 0, 5}, {64, 5, 0}};
  EXPECT_EQ(Decode(*bank, 1), expected);

  // A colour near black takes the substitute too.
  Picture8 near_black = Picture({"kk", "ka"});
  near_black.colours[5] = PaletteEntry{6, 6, 6, 0};
  Write("near001.bmp", near_black);
  EXPECT_EQ(Decode(*Load("near"), 1), (std::vector<std::vector<std::uint8_t>>{{64}}));
}

TEST_F(CharBankTest, DitherTakesTheLighterColourWhereRowPlusColumnIsEven) {
  // Colour 85 is (95, 95, 95); raised by 16 it is colour 149 (111, ...), lowered colour 21
  // (79, ...). The key sits at (0, 0), an even position.
  Write("chk001.bmp", Picture({"kxxx", "xxxx", "xxxx"}));
  using Rows = std::vector<std::vector<std::uint8_t>>;
  EXPECT_EQ(Decode(*Load("chk", 0), 1),
            (Rows{{0, 85, 85, 85}, {85, 85, 85, 85}, {85, 85, 85, 85}}));
  EXPECT_EQ(Decode(*Load("chk", 16), 1),
            (Rows{{0, 21, 149, 21}, {21, 149, 21, 149}, {149, 21, 149, 21}}));
}

}  // namespace
