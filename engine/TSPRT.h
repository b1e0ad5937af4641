// TSPRT, the character-bank loader, and TCharBank, a character bank in memory.
//
// A bank is the numbered series of pictures name001.bmp, name002.bmp, ... (up to 999, ending at
// the first missing number). Each file is read as this fixed layout, nothing in it validated:
//
//   offset 0     14 bytes   file header, ignored
//   offset 14    40 bytes   info header: width (signed 32-bit at +4), height (signed 32-bit at +8)
//   offset 54    1024 bytes colour table, 256 × (blue, green, red, reserved)
//   offset 1078  rows of stride bytes (stride = width rounded up to a multiple of 4), bottom
//                row first, one colour-table index per pixel
//
// Bytes the file does not have (it is short, or cannot be read) count as 0; the loader tells. A
// picture of more than 1 MiB is bounded by what the file holds: rows the file lacks entirely are
// index 0 without taking memory, a row it holds in part is read whole only while the bytes it
// lacks are no more than those it holds, and a picture whose rows would take more than
// MaxPictureBytes is refused. A picture refused, or with a width or height below 1, has no pixels
// (silently: it is no picture this loader takes); so no header, however large or negative its
// sizes, makes the loader read or allocate beyond reason.
//
// Every picture is converted to the frame palette (checkerboard dither, top-left pixel's index
// transparent) and encoded as one entry of the bank's data block:
//
//   DATA BLOCK: entries one directly after another (an entry starts where the previous ended),
//   each one   EntryTag     32-bit  1 = character image, 2 = empty character, 0 = end of block
//              EntryLength  32-bit  bytes of payload that follow (0 for tags 2 and 0)
//              payload      the image record, for tag 1
//   The block itself starts on a 4-byte boundary.
//
//   IMAGE RECORD (32-bit signed words; covers only the trimmed box, the smallest rectangle that
//   holds every opaque pixel):
//              AnchorX, AnchorY        the anchor point (the centre of the whole picture as
//                                      stored, column stride/2 and row height/2) counted from
//                                      the box's top-left corner
//              BoxWidth, BoxHeight     size of the box
//              RowOffsets[BoxHeight]   per box row, top to bottom: byte distance from the first
//                                      byte of RowOffsets to where that row's data starts; its
//                                      first segment begins at the next 4-byte boundary
//              row data                the rows, top to bottom, one after another
//
//   A ROW is a sequence of segments, each starting on a 4-byte boundary (filler bytes before):
//              SkipCount  32-bit  transparent pixels, left as they are when drawn
//              RunCount   32-bit  opaque pixels
//              RunCount bytes     their frame palette indices, never 0
//   The counts of a row's segments add up to BoxWidth exactly; RunCount is 0 only in a row's
//   last segment. A row with no opaque pixel is the single segment (BoxWidth, 0).
//
// The index block of the original 32-bit layout (data block address, character count, one
// record address or null per character) is TCharBank: an owning pointer to the data block, the
// count, and one pointer per character into the block, null for an empty character. A picture
// without any opaque pixel is stored as an empty character (tag 2) and drawn as nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/DitherRemap.h"
#include "platform/present/Palette.h"

struct TCharBank {
  std::unique_ptr<std::uint8_t[]> DataBlock;
  std::size_t DataSize = 0;
  std::int32_t CharCount = 0;
  // Chars[k] is character number k + 1: the payload of its tag-1 entry, or null.
  std::unique_ptr<const std::uint8_t*[]> Chars;
};

// A 32-bit word of the data block, which need not lie on a 4-byte boundary (entry headers and
// image records follow the previous entry directly).
inline std::int32_t LoadWord(const std::uint8_t* p) {
  std::int32_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

// The fixed part of an image record.
struct TImageRecord {
  std::int32_t AnchorX, AnchorY, BoxWidth, BoxHeight;
  const std::uint8_t* RowOffsets;

  explicit TImageRecord(const std::uint8_t* record)
      : AnchorX(LoadWord(record)),
        AnchorY(LoadWord(record + 4)),
        BoxWidth(LoadWord(record + 8)),
        BoxHeight(LoadWord(record + 12)),
        RowOffsets(record + 16) {}

  // Where row `row` of the box begins (its first segment is at the next 4-byte boundary).
  const std::uint8_t* Row(std::int32_t row) const {
    return RowOffsets + LoadWord(RowOffsets + 4 * static_cast<std::size_t>(row));
  }
};

class TSPRT {
 public:
  // The most memory the rows of one picture may take.
  static constexpr std::int64_t MaxPictureBytes = std::int64_t{64} << 20;
  static constexpr int MaxCharacters = 999;

  // The longest picture file read: the headers and the largest picture taken.
  static constexpr std::size_t MaxFileBytes = 1078 + static_cast<std::size_t>(MaxPictureBytes);

  // Reads name001.bmp, name002.bmp, ... and builds the bank; `name` is already lower-cased,
  // `dither` the checkerboard amplitude (0..32). Called only when name001.bmp exists. A file
  // that cannot be read, or that ends before its pixel rows do, still gives its character (as
  // far as the file goes) and is described in Warnings; so is a folder or FIFO of a bank
  // file's name, which ends the series as a missing file does.
  std::unique_ptr<TCharBank> LoadBank(const std::string& name, const TLogPalette& palette,
                                      int dither);
  // The same from bitmap files' bytes in memory, character 1 first.
  std::unique_ptr<TCharBank> LoadBank(const std::vector<std::vector<std::uint8_t>>& pictures,
                                      const TLogPalette& palette, int dither);

  // What the last load found wrong, one text per file, naming the file and the reason; for the
  // caller to show once the bank is in place.
  std::vector<std::string> Warnings;

 private:
  void BeginBank();
  void AddPicture(const std::string& name, const std::vector<std::uint8_t>& file, bool read,
                  const TLogPalette& palette, int dither);
  std::unique_ptr<TCharBank> FinishBank();
  // Takes the picture out of the file's bytes; returns the bytes its layout needs, 0 for a
  // picture taken as having no pixels.
  std::size_t ReadPicture(const std::vector<std::uint8_t>& file);
  void MapColours(const TLogPalette& palette, int dither);
  void EncodeChar();
  // Row `row` of the picture (counted from its top), one the file holds.
  std::uint8_t* HeldRow(std::int32_t row);

  void Reserve(std::size_t bytes);
  void PutWord(std::int32_t value);
  void PutWordAt(std::size_t offset, std::int32_t value);
  void AlignCursor();

  // ---- working state of the load in progress
  // The rows from PicHeldTop down to the bottom, top first, PicStride bytes per row; the rows
  // above PicHeldTop are not in the file.
  std::vector<std::uint8_t> PicPixels;
  std::int32_t PicHeldTop = 0;
  std::vector<std::uint8_t> BankData;
  std::size_t DataCursor = 0;
  std::int32_t PicWidth = 0;
  std::int32_t PicHeight = 0;
  std::int32_t PicStride = 0;
  std::int32_t KeyIndex = 0;
  BmpColourTable ColourTable{};
};
