#include "engine/MapFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tools/lib/MapEncoder.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

std::unique_ptr<TTileMap> MapFilledWith(std::int32_t value) {
  auto map = std::make_unique<TTileMap>();
  map->fill(value);
  return map;
}

int Decode(const Bytes& bytes, TTileMap& map) {
  return DecodeMapRuns(bytes.data(), bytes.size(), map);
}

Bytes Number(std::int32_t value) {
  Bytes out;
  AppendMapNumber(out, value);
  return out;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}
}  // namespace

TEST(MapNumber, WritesTheStopBitOnTheLastByte) {
  struct Case {
    std::int32_t value;
    Bytes bytes;
  };
  const Case cases[] = {
      {0, {0x80}},
      {5, {0x85}},
      {200, {0x48, 0x81}},
      {256, {0x00, 0x82}},
      {65536, {0x00, 0x00, 0x84}},
      {-1, {0x7F, 0x7F, 0x7F, 0x7F, 0x8F}},
  };
  for (const Case& c : cases) EXPECT_EQ(Number(c.value), c.bytes) << c.value;
}

TEST(MapDecoder, ExamplesOfTheFormat) {
  // A whole map of zeros in four bytes.
  auto map = MapFilledWith(9);
  EXPECT_EQ(Decode({0x80, 0x00, 0x00, 0x84}, *map), kMapCells);
  EXPECT_EQ(std::count(map->begin(), map->end(), 0), kMapCells);

  // Value 7 count 300, then 2 for the rest: column 0 and rows 0..43 of column 1 hold 7.
  map = MapFilledWith(9);
  EXPECT_EQ(Decode(Concat({{0x87, 0x2C, 0x82}, Number(2), Number(kMapCells - 300)}), *map),
            kMapCells);
  for (int row = 0; row < 256; ++row) EXPECT_EQ((*map)[MapIndex(0, row)], 7);
  EXPECT_EQ((*map)[MapIndex(1, 43)], 7);
  EXPECT_EQ((*map)[MapIndex(1, 44)], 2);
  EXPECT_EQ((*map)[MapIndex(255, 255)], 2);
}

TEST(MapDecoder, CountsOfZeroOrLessWriteNothingAndLongRunsAreCut) {
  auto map = MapFilledWith(9);
  // 3 × 0, then 4 × -5 (a negative count), then 6 × 1, then 5 × 10.
  const Bytes bytes = Concat(
      {Number(3), Number(0), Number(4), Number(-5), Number(6), Number(1), Number(5), Number(10)});
  EXPECT_EQ(Decode(bytes, *map), 11);
  EXPECT_EQ((*map)[0], 6);
  EXPECT_EQ((*map)[1], 5);
  EXPECT_EQ((*map)[10], 5);
  EXPECT_EQ((*map)[11], 9);

  // A first run of 70,000 fills the map; what follows is not read.
  map = MapFilledWith(9);
  EXPECT_EQ(Decode(Concat({Number(4), Number(70000), Number(8), Number(10)}), *map), kMapCells);
  EXPECT_EQ(std::count(map->begin(), map->end(), 4), kMapCells);
}

TEST(MapDecoder, AFileCutShortStopsAtTheEndAndKeepsTheRest) {
  // The last run's count is cut off after its first byte: that run writes nothing, and the
  // cells after the complete runs keep what they held.
  auto map = MapFilledWith(9);
  const Bytes whole = Concat({Number(3), Number(10), Number(4), Number(200)});
  const Bytes cut(whole.begin(), whole.end() - 1);
  EXPECT_EQ(Decode(cut, *map), 10);
  EXPECT_EQ((*map)[9], 3);
  EXPECT_EQ((*map)[10], 9);

  // Only a value, no count.
  map = MapFilledWith(9);
  EXPECT_EQ(Decode(Number(3), *map), 0);
  EXPECT_EQ((*map)[0], 9);

  // Bytes without a stop bit run to the end of the data without being taken for a number.
  map = MapFilledWith(9);
  EXPECT_EQ(Decode(Bytes(1000, 0x01), *map), 0);
  EXPECT_EQ(Decode({}, *map), 0);
}

TEST(MapDecoder, NumbersWrapModulo2To32) {
  auto map = MapFilledWith(9);
  // Seven groups: 128^5 and above are multiples of 2^32 and add nothing; 0x0F × 128^4 gives
  // 0xF0000000, so the value is -268435456 + 1.
  const Bytes value = {0x01, 0x00, 0x00, 0x00, 0x0F, 0x7F, 0xFF};
  EXPECT_EQ(Decode(Concat({value, Number(1)}), *map), 1);
  EXPECT_EQ((*map)[0], static_cast<std::int32_t>(0xF0000001u));
}

TEST(MapDecoder, DecodesWhatTheEncoderWrites) {
  auto original = std::make_unique<TTileMap>();
  for (int i = 0; i < kMapCells; ++i) {
    (*original)[static_cast<std::size_t>(i)] = (i / 7) % 5 == 0 ? -3 : (i / 300) % 40;
  }
  const Bytes bytes = EncodeMapRuns(*original);
  auto decoded = MapFilledWith(12345);
  EXPECT_EQ(Decode(bytes, *decoded), kMapCells);
  EXPECT_EQ(*decoded, *original);
}
