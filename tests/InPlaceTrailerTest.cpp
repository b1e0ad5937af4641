// The trailer of a write into the file itself: what a reader takes from a file that carries one,
// at each step such a write goes through, and that nothing else passes for one.
#include "platform/files/InPlaceTrailer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/Crc32.h"
#include "platform/files/Files.h"
#include "tests/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Byte i is seed + 7i modulo 256, so seed 1 gives 1, 8, 15. Seeds 1 and 2 differ at every index,
// so a mix of old and new bytes matches neither.
Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  return bytes;
}

// Overwrites like a write at an offset: the file grows when the data ends past it and is never
// shortened.
void Put(Bytes& file, std::uint64_t at, const std::uint8_t* data, std::size_t size) {
  if (file.size() < at + size) file.resize(at + size);
  std::copy(data, data + size, file.begin() + static_cast<std::ptrdiff_t>(at));
}

Bytes Held(const Bytes& file) {
  const ByteRange range = HeldRange(file.data(), file.size());
  return Bytes(file.begin() + static_cast<std::ptrdiff_t>(range.At),
               file.begin() + static_cast<std::ptrdiff_t>(range.At + range.Length));
}

// Every instant of a write into the file itself, each write cut at many places: the file reads as
// the old bytes or the new ones, and through the file reader the same as from memory.
TEST(InPlaceTrailer, EveryStepOfAWriteReadsAsTheOldOrTheNewBytes) {
  TempDir dir;
  const struct {
    const char* what;
    std::size_t old_size, new_size;
  } cases[] = {{"shorter", 9000, 5000},
               {"longer", 3000, 10000},
               {"same", 4096, 4096},
               {"to nothing", 100, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes old_bytes = Pattern(c.old_size, 1);
    const Bytes new_bytes = Pattern(c.new_size, 2);
    const std::uint64_t copy_at = CopyOffset(old_bytes.size(), new_bytes.size());
    const auto trailer = EncodeTrailer(InPlaceTrailer{ByteRange{0, old_bytes.size()},
                                                      ByteRange{copy_at, new_bytes.size()},
                                                      Crc32(new_bytes.data(), new_bytes.size())});
    Bytes file = old_bytes;
    std::vector<Bytes> states{file};
    // The trailer goes in before the copy it describes. Its checksum is that of the complete new
    // bytes, so a half-made copy can be told from a whole one.
    Put(file, TrailerOffset(copy_at, new_bytes.size()), trailer.data(), trailer.size());
    states.push_back(file);
    // The first pass fills the copy while the head still holds the old bytes; the second
    // overwrites the head once the copy is whole. In the opposite order a cut could leave neither
    // version complete.
    for (const bool head : {false, true}) {
      // Each cut starts from the last finished step. For 5000 bytes the cuts are 0, 997, 1994,
      // 2991, 3988 and 4985; the full write follows the loop.
      for (std::size_t cut = 0; cut <= new_bytes.size(); cut += 997) {
        Bytes partial = file;
        Put(partial, head ? 0 : copy_at, new_bytes.data(), cut);
        states.push_back(partial);
      }
      Put(file, head ? 0 : copy_at, new_bytes.data(), new_bytes.size());
      states.push_back(file);
    }
    // Cutting the file to its new size removes the trailer, so the head must be complete by now.
    file.resize(new_bytes.size());
    states.push_back(file);
    for (std::size_t i = 0; i < states.size(); ++i) {
      const Bytes held = Held(states[i]);
      EXPECT_TRUE(held == old_bytes || held == new_bytes) << "state " << i;
      dir.Write("file", std::vector<unsigned char>(states[i].begin(), states[i].end()));
      const FileBytes read = ReadFileBytes(dir / "file", 1 << 20);
      EXPECT_EQ(read.error, 0);
      EXPECT_EQ(read.bytes, held) << "state " << i;
      // Only the first state, before the trailer, and the last, after the cut, count as finished.
      // "to nothing" has 7 states, of which 1 to 5 are unfinished.
      EXPECT_EQ(read.unfinished, i > 0 && i + 1 < states.size()) << "state " << i;
    }
    EXPECT_EQ(Held(states.back()), new_bytes);
  }
}

// Whatever else ends a file is read as part of it.
TEST(InPlaceTrailer, OnlyAWholeAlignedTrailerWithRangesInsideCounts) {
  const Bytes content = Pattern(100, 3);
  const auto build = [&](const InPlaceTrailer& t, std::uint64_t at) {
    Bytes file = content;
    file.resize(at);
    const auto bytes = EncodeTrailer(t);
    file.insert(file.end(), bytes.begin(), bytes.end());
    return file;
  };
  const InPlaceTrailer good{ByteRange{0, 10}, ByteRange{20, 30}, Crc32(content.data() + 20, 30)};
  EXPECT_EQ(HeldRange(build(good, 128).data(), 128 + kTrailerSize), (ByteRange{20, 30}));
  // The bad ranges miss narrowly: 120 + 10 = 130 and 100 + 29 = 129 both pass the trailer's start
  // at 128, while 1 + ~0ull wraps to 0 and would slip through a plain check of the sum.
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"not at a multiple of 64", build(good, 100)},
      {"old bytes beyond it",
       build(InPlaceTrailer{ByteRange{120, 10}, good.New, good.NewCrc}, 128)},
      {"new bytes beyond it", build(InPlaceTrailer{good.Old, ByteRange{100, 29}, 0}, 128)},
      {"a range that wraps",
       build(InPlaceTrailer{ByteRange{1, ~0ull}, good.New, good.NewCrc}, 128)},
      {"its checksum changed",
       [&] {
         Bytes f = build(good, 128);
         f.back() ^= 1;
         return f;
       }()},
      {"a field changed",
       [&] {
         Bytes f = build(good, 128);
         f[128 + 5] ^= 1;
         return f;
       }()},
      {"too short", Bytes(kTrailerSize - 1, 0)},
  };
  for (const auto& c : cases) {
    // A rejected trailer is content: the range expected is the whole file, trailer bytes included,
    // and not the old range it names.
    EXPECT_EQ(HeldRange(c.file.data(), c.file.size()), (ByteRange{0, c.file.size()})) << c.what;
  }
}

}  // namespace
