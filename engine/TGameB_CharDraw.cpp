// The two character drawers: one run-length walk (engine/CharDraw.h) with a copying or a
// blending pixel operation.
#include <cstring>
#include <string>

#include "engine/CharDraw.h"
#include "engine/TGameB.h"
#include "engine/TSPRT.h"

namespace {
// Opaque pixels replace the frame's.
struct CopyPixels {
  // A whole run starts on a 4-byte boundary: a 32-bit word at a time, then the last 1-3 bytes.
  void Whole(std::uint8_t* dst, const std::uint8_t* src, std::int32_t n) const {
    for (; n >= 4; n -= 4, dst += 4, src += 4) std::memcpy(dst, src, 4);
    for (; n > 0; --n) *dst++ = *src++;
  }
  void Part(std::uint8_t* dst, const std::uint8_t* src, std::int32_t n) const {
    std::memcpy(dst, src, static_cast<std::size_t>(n));
  }
};

// Character pixels combine with the frame's through the current blend table.
struct BlendPixels {
  const TGW& gw;
  void Whole(std::uint8_t* dst, const std::uint8_t* src, std::int32_t n) const {
    gw.BlendRun(src, dst, n);
  }
  void Part(std::uint8_t* dst, const std::uint8_t* src, std::int32_t n) const {
    gw.BlendRun(src, dst, n);
  }
};

constexpr std::size_t kBlendTableSize = 65536;
}  // namespace

// The character record to draw, or null (an empty character, no frame, or a number outside the
// bank, which halts with the drawer's message).
const std::uint8_t* TGW::CharToDraw(const TCharBank* bank, int number, const char* too_small,
                                    const char* too_large) {
  if (number < 1 || number > bank->CharCount) {
    Fatal(std::string(number < 1 ? too_small : too_large) + std::to_string(number));
    return nullptr;
  }
  // Rows are ScrnWidth bytes apart; it never exceeds the built width, so rows stay inside.
  if (!FrameBits || ScrnWidth() <= 0) return nullptr;
  return bank->Chars[number - 1];
}

TFrameTarget TGW::CharTarget() const {
  return TFrameTarget{FrameBits, ScrnWidth(), ClipLeft, ClipTop, ClipRight, ClipBottom};
}

void TGW::DrawChar(const TCharBank* bank, int number, int x, int y) {
  const std::uint8_t* record = CharToDraw(bank, number, "BGキャラ番号がマイナス値です \r\n\r\n",
                                          "BGキャラ番号が大きすぎます \r\n\r\n");
  if (record) DrawImage(record, x, y, CharTarget(), CopyPixels{});
}

void TGW::DrawBlendChar(const TCharBank* bank, int number, int x, int y, int blend) {
  BlendMode = 2;
  if (blend < 0) BlendMode = 1;
  if (blend > 99) BlendMode = 0;
  const std::uint8_t* record = CharToDraw(bank, number, "キャラ番号が０以下です \r\n\r\n",
                                          "キャラ番号が大きすぎます \r\n\r\n");
  if (record) DrawImage(record, x, y, CharTarget(), BlendPixels{*this});
}

void TGW::BlendRun(const std::uint8_t* source, std::uint8_t* dest, int count) const {
  // Entry (d, s) of a table lies at d × 256 + s: the frame pixel is the row, the character
  // pixel the column.
  const std::uint8_t* table = BlendTables + static_cast<std::size_t>(BlendMode) * kBlendTableSize;
  for (int i = 0; i < count; ++i) dest[i] = table[dest[i] << 8 | source[i]];
}
