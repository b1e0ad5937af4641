#include "engine/TfoBG.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "engine/DitherRemap.h"
#include "platform/files/FileErrors.h"
#include "platform/files/Files.h"
#include "platform/files/LittleEndian.h"

namespace {
// The one bitmap layout read: a 14-byte file header, a 40-byte info header (width at byte 4,
// height at byte 8), 256 colour-table entries, then the pixel rows, bottom row first, each
// exactly width bytes.
constexpr std::size_t kInfoHeader = 14;
constexpr std::size_t kColourTable = kInfoHeader + 40;
constexpr std::size_t kPixels = kColourTable + 1024;

constexpr int kPlaneMask = kMapColumns * TfoBG::TileSize - 1;

// A byte of the file; bytes beyond its end read as 0, so a short file has no rows.
std::uint8_t ByteAt(const std::vector<std::uint8_t>& file, std::size_t pos) {
  return pos < file.size() ? file[pos] : 0;
}

std::int32_t Int32At(const std::vector<std::uint8_t>& file, std::size_t pos) {
  std::uint8_t bytes[4];
  for (std::size_t i = 0; i < 4; ++i) bytes[i] = ByteAt(file, pos + i);
  return static_cast<std::int32_t>(LoadLE32(bytes));
}

// The extension from the name's last dot, the dot included; empty when the last dot lies in a
// folder name or there is none.
std::string Extension(const std::string& name) {
  const std::size_t pos = name.find_last_of("./");
  if (pos == std::string::npos || name[pos] != '.') return {};
  return name.substr(pos);
}
}  // namespace

TfoBG::TfoBG() = default;

TfoBG::~TfoBG() = default;

void TfoBG::FreeBmp() {
  Damaged = false;
  TileBuf.reset();
  TileTop = nullptr;
  TileEnd = nullptr;
}

std::string TfoBG::LoadBmp(const std::string& FileName, const TLogPalette& palette, int level) {
  FreeBmp();
  if (FileKindError(FileName) == ENOENT)
    return Tr("ファイルを見つけることが出来ませんでした") + ("\r\n" + FileName);
  if (Extension(FileName) != ".bmp") return Tr("サポートしているのは *.BMP だけです。");
  // A file that is there but cannot be read (no permission, a folder or FIFO of that name) is
  // said to be so; the object stays empty, as after any failed load.
  const FileBytes file = ReadFileBytes(FileName, MaxFileBytes);
  if (file.error != 0 && file.error != kFileTooLong) {
    return FileErrorText(FileName, N_("を読み込めません"), ReasonForReadErrno(file.error));
  }
  LoadBmpBytes(file.bytes, palette, level);
  return "";
}

void TfoBG::LoadBmpBytes(const std::vector<std::uint8_t>& file, const TLogPalette& palette,
                         int level) {
  FreeBmp();

  BmpColourTable colours;
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = ByteAt(file, kColourTable + i);
  const DitherRemap remap = BuildDitherRemap(colours, palette, level);

  // Only whole rows that lie inside the file are read. A file that ends early gives the
  // picture of the rows it holds: its bottom part, as rows are stored bottom-up.
  const std::int64_t width = Int32At(file, kInfoHeader + 4);
  const std::int64_t height = Int32At(file, kInfoHeader + 8);
  const std::int64_t pixel_bytes =
      file.size() > kPixels ? static_cast<std::int64_t>(file.size() - kPixels) : 0;
  const std::int64_t rows = width > 0 && height > 0 ? std::min(height, pixel_bytes / width) : 0;

  const std::int64_t across = width > 0 ? width / TileSize : 0;
  const std::int64_t down = rows / TileSize;
  const std::size_t store = static_cast<std::size_t>(across * down) * TileBytes;
  Damaged = width <= 0 || height <= 0 || rows < height || store == 0;
  TileBuf.reset(new (std::nothrow) std::uint8_t[store + TileSize - 1]);
  if (!TileBuf) return;
  const auto base = reinterpret_cast<std::uintptr_t>(TileBuf.get());
  TileTop = TileBuf.get() + (TileSize - base % TileSize) % TileSize;

  std::uint8_t* out = TileTop;
  for (std::int64_t ty = 0; ty < down; ++ty) {
    for (std::int64_t tx = 0; tx < across; ++tx) {
      for (int y = 0; y < TileSize; ++y, out += TileSize) {
        const std::int64_t row = ty * TileSize + y;  // from the picture's top
        const int column = static_cast<int>(tx * TileSize);
        const std::uint8_t* in = file.data() + kPixels + (rows - 1 - row) * width + tx * TileSize;
        for (int x = 0; x < TileSize; ++x) {
          out[x] = remap.Map(static_cast<int>(row & 1), column + x, in[x]);
        }
      }
    }
  }
  TileEnd = out;
}

namespace {
// A block visible over its whole width: whole 32-byte tile rows. The rows are touched first so
// the tile is in the cache before the copy starts writing the frame.
void CopyFullRows(const std::uint8_t* tile, std::uint8_t* dest, std::ptrdiff_t stride, int rows) {
  for (int y = 0; y < rows; ++y) __builtin_prefetch(tile + y * TfoBG::TileSize);
  for (int y = 0; y < rows; ++y) {
    std::memcpy(dest + y * stride, tile + y * TfoBG::TileSize, TfoBG::TileSize);
  }
}

// A block cut at the left or right edge: the visible bytes of each row.
void CopyPartRows(const std::uint8_t* tile, std::uint8_t* dest, std::ptrdiff_t stride, int rows,
                  int bytes) {
  for (int y = 0; y < rows; ++y) {
    std::memcpy(dest + y * stride, tile + y * TfoBG::TileSize, static_cast<std::size_t>(bytes));
  }
}
}  // namespace

bool TfoBG::DrawMap(const TTileMap& map, const FrameView& area, int scroll_x, int scroll_y) const {
  std::uint8_t* const dest = area.pixels;
  const int stride = area.stride;
  const int width = area.width;
  const int height = area.height;
  const int sx = scroll_x & kPlaneMask;
  const int sy = scroll_y & kPlaneMask;
  const std::int64_t tiles = TileCount();
  bool invalid = false;

  int row = sy / TileSize;
  for (std::int64_t top = -(sy % TileSize); top < height; top += TileSize) {
    const int y0 = static_cast<int>(std::max<std::int64_t>(top, 0));
    const int y1 = static_cast<int>(std::min<std::int64_t>(top + TileSize, height));
    int column = sx / TileSize;
    for (std::int64_t left = -(sx % TileSize); left < width; left += TileSize) {
      const std::int32_t cell = map[static_cast<std::size_t>(MapIndex(column, row))];
      column = (column + 1) % MapCols;
      if (cell < 0 || cell >= tiles) {
        invalid = true;
        continue;
      }
      const int x0 = static_cast<int>(std::max<std::int64_t>(left, 0));
      const int x1 = static_cast<int>(std::min<std::int64_t>(left + TileSize, width));
      const std::uint8_t* from = TileTop + static_cast<std::ptrdiff_t>(cell) * TileBytes +
                                 (y0 - top) * TileSize + (x0 - left);
      std::uint8_t* to = dest + static_cast<std::ptrdiff_t>(y0) * stride + x0;
      if (x1 - x0 == TileSize) {
        CopyFullRows(from, to, stride, y1 - y0);
      } else {
        CopyPartRows(from, to, stride, y1 - y0, x1 - x0);
      }
    }
    row = (row + 1) % MapRows;
  }
  return invalid;
}
