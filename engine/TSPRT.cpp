#include "engine/TSPRT.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/files/FileErrors.h"
#include "platform/files/Files.h"
#include "platform/files/LittleEndian.h"

namespace {
constexpr std::size_t kHeaderBytes = 14 + 40;
// Pictures up to this size are taken whole whatever the file holds.
constexpr std::int64_t kSmallPictureBytes = 1 << 20;
constexpr std::int32_t kTagImage = 1;
constexpr std::int32_t kTagEmpty = 2;
constexpr std::int32_t kTagEnd = 0;

// Copies `size` bytes of the file from `offset`; what the file does not have stays as the
// buffer holds it (zeros).
void CopyFrom(const std::vector<std::uint8_t>& file, std::size_t offset, std::uint8_t* buffer,
              std::size_t size) {
  if (offset >= file.size()) return;
  std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset),
              std::min(size, file.size() - offset), buffer);
}

std::string CharFileName(const std::string& name, int number) {
  char digits[4];
  std::snprintf(digits, sizeof digits, "%03d", number);
  return name + digits + ".bmp";
}

const char* const kRead = N_("を読み込めません");
}  // namespace

std::unique_ptr<TCharBank> TSPRT::LoadBank(const std::string& name, const TLogPalette& palette,
                                           int dither) {
  BeginBank();
  for (int k = 1; k <= MaxCharacters; ++k) {
    const std::string path = CharFileName(name, k);
    const int kind = FileKindError(path);
    if (kind == ENOENT) break;
    // A folder or FIFO of that name ends the series too, but is no silent end.
    if (kind != 0) {
      Warnings.push_back(FileErrorText(path, kRead, ReasonForReadErrno(kind)));
      break;
    }
    const FileBytes file = ReadFileBytes(path, MaxFileBytes);
    const bool read = file.error == 0 || file.error == kFileTooLong;
    if (!read) Warnings.push_back(FileErrorText(path, kRead, ReasonForReadErrno(file.error)));
    AddPicture(path, file.bytes, read, palette, dither);
  }
  return FinishBank();
}

std::unique_ptr<TCharBank> TSPRT::LoadBank(const std::vector<std::vector<std::uint8_t>>& pictures,
                                           const TLogPalette& palette, int dither) {
  BeginBank();
  const std::size_t count = std::min<std::size_t>(pictures.size(), MaxCharacters);
  for (std::size_t k = 0; k < count; ++k) {
    AddPicture(CharFileName("", static_cast<int>(k + 1)), pictures[k], true, palette, dither);
  }
  return FinishBank();
}

void TSPRT::BeginBank() {
  Warnings.clear();
  BankData.clear();
  DataCursor = 0;
}

void TSPRT::AddPicture(const std::string& name, const std::vector<std::uint8_t>& file, bool read,
                       const TLogPalette& palette, int dither) {
  // Room ahead for about what the picture takes, so that encoding does not grow the block word
  // by word; reserved geometrically, so that a long series copies the block only a few times.
  const std::size_t room = DataCursor + file.size() + 64;
  if (BankData.capacity() < room) BankData.reserve(std::max(room, 2 * BankData.capacity()));
  const std::size_t needed = ReadPicture(file);
  if (read && file.size() < needed) {
    Warnings.push_back(FileErrorText(
        name, kRead, ShortFileReason(static_cast<long>(needed), static_cast<long>(file.size()))));
  }
  MapColours(palette, dither);
  EncodeChar();
  PicPixels.clear();
  PicPixels.shrink_to_fit();
}

std::unique_ptr<TCharBank> TSPRT::FinishBank() {
  PutWord(kTagEnd);
  PutWord(0);

  auto bank = std::make_unique<TCharBank>();
  bank->DataSize = DataCursor;
  bank->DataBlock = std::make_unique_for_overwrite<std::uint8_t[]>(DataCursor);
  std::copy_n(BankData.begin(), DataCursor, bank->DataBlock.get());
  BankData.clear();
  BankData.shrink_to_fit();

  std::vector<const std::uint8_t*> chars;
  for (const std::uint8_t* entry = bank->DataBlock.get();;) {
    const std::int32_t tag = LoadWord(entry);
    if (tag == kTagEnd) break;
    chars.push_back(tag == kTagImage ? entry + 8 : nullptr);
    entry += 8 + static_cast<std::size_t>(LoadWord(entry + 4));
  }
  bank->CharCount = static_cast<std::int32_t>(chars.size());
  bank->Chars = std::make_unique<const std::uint8_t*[]>(chars.size());
  std::copy(chars.begin(), chars.end(), bank->Chars.get());
  return bank;
}

std::size_t TSPRT::ReadPicture(const std::vector<std::uint8_t>& file) {
  std::uint8_t header[kHeaderBytes] = {};
  CopyFrom(file, 0, header, sizeof header);
  ColourTable.fill(0);
  CopyFrom(file, kHeaderBytes, ColourTable.data(), ColourTable.size());

  PicWidth = static_cast<std::int32_t>(LoadLE32(header + 14 + 4));
  PicHeight = static_cast<std::int32_t>(LoadLE32(header + 14 + 8));
  PicPixels.clear();
  PicStride = 0;
  PicHeldTop = 0;
  if (PicWidth < 1 || PicHeight < 1) {
    PicWidth = PicHeight = 0;
    return 0;
  }
  const std::size_t pixels_at = kHeaderBytes + ColourTable.size();
  const std::int64_t stride = (static_cast<std::int64_t>(PicWidth) + 3) & ~std::int64_t{3};
  const std::int64_t held =
      static_cast<std::int64_t>(file.size() - std::min(file.size(), pixels_at));
  // A small picture is taken whole, what the file lacks counting as 0. A larger one takes the
  // rows the file holds, whole or in part, counted from the bottom row; a row held in part is
  // read whole only while the bytes it lacks are no more than those the file holds.
  const std::int64_t rows = stride * PicHeight <= kSmallPictureBytes
                                ? PicHeight
                                : std::min<std::int64_t>((held + stride - 1) / stride, PicHeight);
  const std::int64_t bytes = rows * stride;
  const std::int64_t missing = bytes - std::min(bytes, held);
  if (rows == 0 || bytes > MaxPictureBytes || missing > std::max(held, kSmallPictureBytes)) {
    PicWidth = PicHeight = 0;
    return 0;
  }
  PicStride = static_cast<std::int32_t>(stride);
  PicHeldTop = PicHeight - static_cast<std::int32_t>(rows);
  PicPixels.assign(static_cast<std::size_t>(bytes), 0);
  // The rows follow the colour table directly, whatever the header's pixel offset says; the
  // first row in the file is the picture's bottom row.
  std::size_t offset = pixels_at;
  for (std::int64_t r = rows - 1; r >= 0; --r, offset += static_cast<std::size_t>(stride)) {
    CopyFrom(file, offset, PicPixels.data() + static_cast<std::size_t>(r * stride),
             static_cast<std::size_t>(stride));
  }
  // What the layout needs: fits, as stride and height are each below 2^31.
  return pixels_at + static_cast<std::size_t>(stride * PicHeight);
}

std::uint8_t* TSPRT::HeldRow(std::int32_t row) {
  return PicPixels.data() +
         static_cast<std::size_t>(row - PicHeldTop) * static_cast<std::size_t>(PicStride);
}

void TSPRT::MapColours(const TLogPalette& palette, int dither) {
  if (PicPixels.empty()) return;
  const DitherRemap remap = BuildDitherRemap(ColourTable, palette, dither);
  // Index 0 is transparent in character data: a colour that lands there is drawn in the first
  // grey that does not.
  std::uint8_t substitute = 0;
  for (int g = 0; g < 256 && substitute == 0; ++g) substitute = palette.NearestIndex(g, g, g);

  // The top-left pixel; a top row the file lacks is index 0.
  KeyIndex = PicHeldTop == 0 ? PicPixels[0] : 0;
  for (std::int32_t r = PicHeldTop; r < PicHeight; ++r) {
    std::uint8_t* row = HeldRow(r);
    for (std::int32_t c = 0; c < PicStride; ++c) {
      const std::uint8_t v = row[c];
      if (v == KeyIndex) {
        row[c] = 0;
      } else {
        const std::uint8_t mapped = remap.Map(r, c, v);
        row[c] = mapped != 0 ? mapped : substitute;
      }
    }
  }
}

void TSPRT::EncodeChar() {
  // The trimmed box, looking only at the picture's own columns (not the row padding). Rows the
  // file lacks are index 0, the key itself, so transparent.
  std::int32_t top = PicHeight, bottom = -1, left = PicWidth, right = -1;
  for (std::int32_t r = PicHeldTop; r < PicHeight; ++r) {
    const std::uint8_t* row = HeldRow(r);
    for (std::int32_t c = 0; c < PicWidth; ++c) {
      if (row[c] == 0) continue;
      top = std::min(top, r);
      bottom = r;
      left = std::min(left, c);
      right = std::max(right, c);
    }
  }
  if (bottom < 0) {
    PutWord(kTagEmpty);
    PutWord(0);
    return;
  }

  PutWord(kTagImage);
  const std::size_t length_at = DataCursor;
  PutWord(0);
  const std::int32_t height = bottom - top + 1;
  PutWord(PicStride / 2 - left);
  PutWord(PicHeight / 2 - top);
  PutWord(right - left + 1);
  PutWord(height);
  const std::size_t offsets_at = DataCursor;
  for (std::int32_t i = 0; i < height; ++i) PutWord(0);

  for (std::int32_t r = top; r <= bottom; ++r) {
    const std::uint8_t* row = HeldRow(r);
    PutWordAt(offsets_at + 4 * static_cast<std::size_t>(r - top),
              static_cast<std::int32_t>(DataCursor - offsets_at));
    std::int32_t c = left;
    do {
      AlignCursor();
      std::int32_t skip = 0;
      while (c + skip <= right && row[c + skip] == 0) ++skip;
      PutWord(skip);
      c += skip;
      std::int32_t run = 0;
      while (c + run <= right && row[c + run] != 0) ++run;
      PutWord(run);
      Reserve(static_cast<std::size_t>(run));
      std::copy_n(row + c, run, BankData.data() + DataCursor);
      DataCursor += static_cast<std::size_t>(run);
      c += run;
    } while (c <= right);
  }
  PutWordAt(length_at, static_cast<std::int32_t>(DataCursor - (length_at + 4)));
}

// The block grows by what each write needs (within the room reserved ahead, or doubling), so
// encoding never writes beyond it whatever the pictures hold.
void TSPRT::Reserve(std::size_t bytes) {
  if (DataCursor + bytes <= BankData.size()) return;
  BankData.resize(DataCursor + bytes);
}

void TSPRT::PutWord(std::int32_t value) {
  Reserve(4);
  PutWordAt(DataCursor, value);
  DataCursor += 4;
}

void TSPRT::PutWordAt(std::size_t offset, std::int32_t value) {
  std::memcpy(BankData.data() + offset, &value, sizeof value);
}

void TSPRT::AlignCursor() {
  const std::size_t filler = (4 - DataCursor % 4) % 4;
  Reserve(filler);
  std::fill_n(BankData.data() + DataCursor, filler, 0);
  DataCursor += filler;
}
