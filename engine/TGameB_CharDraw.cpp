// The two character drawers: one run-length walk (engine/CharDraw.h) with a copying or a
// blending pixel operation.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/CharDraw.h"
#include "engine/TGameB.h"
#include "engine/TSPRT.h"

namespace {
// Opaque pixels replace the frame's.
struct CopyPixels {
  // A whole run, in words as wide as it allows: 16, 8 or 4 bytes at a time, the last word
  // ending at the run's end and overlapping the one before (character data and frame never
  // overlap, so bytes copied twice come out the same).
  void Whole(std::uint8_t* dst, const std::uint8_t* src, std::int32_t n) const {
    if (n > 16) {
      for (std::int32_t i = 0; i < n - 16; i += 16) std::memcpy(dst + i, src + i, 16);
      std::memcpy(dst + n - 16, src + n - 16, 16);
    } else if (n >= 8) {
      std::memcpy(dst, src, 8);
      std::memcpy(dst + n - 8, src + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(dst, src, 4);
      std::memcpy(dst + n - 4, src + n - 4, 4);
    } else {  // 1 to 3 bytes: the first, the middle and the last
      dst[0] = src[0];
      dst[n >> 1] = src[n >> 1];
      dst[n - 1] = src[n - 1];
    }
  }
  void Part(std::uint8_t* dst, const std::uint8_t* src, std::int32_t n) const {
    std::memcpy(dst, src, static_cast<std::size_t>(n));
  }
};

// Character pixels combine with the frame's through one blend table. Entry (d, s) of a table
// lies at d × 256 + s: the frame pixel is the row, the character pixel the column.
struct BlendPixels {
  const std::uint8_t* table;
  void Whole(std::uint8_t* dst, const std::uint8_t* src, std::int32_t n) const {
    for (std::int32_t i = 0; i < n; ++i) dst[i] = table[dst[i] << 8 | src[i]];
  }
  void Part(std::uint8_t* dst, const std::uint8_t* src, std::int32_t n) const {
    Whole(dst, src, n);
  }
};

constexpr std::size_t kBlendTableSize = 65536;

[[gnu::cold, gnu::noinline]] void RefuseNumber(TGW& gw, const char* first_line, int number) {
  gw.Fatal(Tr(first_line) + std::string("\r\n\r\n") + std::to_string(number));
}

// Draws into the frame, clipped to it.
template <class PixelOp>
void DrawInFrame(Frame& frame, const std::uint8_t* record, int x, int y, const PixelOp& op) {
  DrawImage(record, x, y, frame.View(), op);
}
}  // namespace

// The character record to draw, or null (an empty character, no frame, or a number outside the
// bank, which halts with the drawer's message).
const std::uint8_t* TGW::CharToDraw(const TCharBank* bank, int number, const char* too_small,
                                    const char* too_large) {
  if (number < 1 || number > bank->CharCount) [[unlikely]] {
    RefuseNumber(*this, number < 1 ? too_small : too_large, number);
    return nullptr;
  }
  if (!frame_.HasPixels()) return nullptr;
  return bank->Chars[number - 1];
}

void TGW::DrawChar(const TCharBank* bank, int number, int x, int y) {
  const std::uint8_t* record = CharToDraw(bank, number, N_("BGキャラ番号がマイナス値です "),
                                          N_("BGキャラ番号が大きすぎます "));
  if (!record) return;
  Touched();
  DrawInFrame(frame_, record, x, y, CopyPixels{});
}

void TGW::DrawBlendChar(const TCharBank* bank, int number, int x, int y, int blend) {
  blend_mode_ = 2;
  if (blend < 0) blend_mode_ = 1;
  if (blend > 99) blend_mode_ = 0;
  const std::uint8_t* record =
      CharToDraw(bank, number, N_("キャラ番号が０以下です "), N_("キャラ番号が大きすぎます "));
  if (!record) return;
  Touched();
  const std::uint8_t* table =
      blend_tables_ + static_cast<std::size_t>(blend_mode_) * kBlendTableSize;
  DrawInFrame(frame_, record, x, y, BlendPixels{table});
}
