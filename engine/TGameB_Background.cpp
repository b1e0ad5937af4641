// The background map slots, the background commands and the background pass.
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/MapFile.h"
#include "engine/TGameB.h"
#include "engine/TfoBG.h"
#include "platform/files/FileErrors.h"
#include "platform/files/Files.h"

namespace {
// A picture's name is lower-cased as a bank's is; a folder before it (a course's own folder) is
// kept as it is spelled, since the system's folder names are case-sensitive.
std::string LowerCasedPictureName(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return TGW::LowerCased(name);
  return name.substr(0, slash + 1) + TGW::LowerCased(name.substr(slash + 1));
}
}  // namespace

void TGW::FreeMaps::operator()(TTileMap* maps) const {
  std::free(maps);
}

std::unique_ptr<TTileMap[], TGW::FreeMaps> TGW::ZeroedMaps(std::size_t count) {
  // The maps are arrays of integers: the zeroed bytes calloc gives are maps of tile 0.
  auto* maps = static_cast<TTileMap*>(std::calloc(count, sizeof(TTileMap)));
  if (!maps) throw std::bad_alloc();
  return std::unique_ptr<TTileMap[], FreeMaps>(maps);
}

void TGW::LoadMap(int BGNo, const std::string& FileName) {
  if (BGNo < -1 || BGNo > 3) {
    Fatal(Tr("読み込みBG Noは -１から3までの値で指定してください。") + ("\r\n" + FileName) +
          "\r\n" + Tr(StopLine));
    return;
  }
  if (FileKindError(FileName) == ENOENT) {
    Fatal(Tr("読み込みBGファイルが見つかりません。") + ("\r\n" + FileName) + "\r\n" + Tr(StopLine));
    return;
  }
  // There but unreadable is as fatal as missing, and says why. Bytes beyond the bound could
  // only be runs after the last cell, which decoding ignores.
  const FileBytes data = ReadFileBytes(FileName, kMaxMapFileBytes);
  if (data.error != 0 && data.error != kFileTooLong) {
    Fatal(FileErrorText(FileName, N_("を読み込めません"), ReasonForReadErrno(data.error)) + "\r\n" +
          Tr(StopLine));
    return;
  }
  DecodeMapRuns(data.bytes.data(), data.bytes.size(), bg_map_[BGNo + 1]);
  ++source_changes_;
}

void TGW::PutMap(int BGNo, const TTileMap& Cells) {
  if (BGNo < -1 || BGNo > 3) return;
  bg_map_[BGNo + 1] = Cells;
  ++source_changes_;
}

void TGW::SetBG(const std::string& Name, int X, int Y) {
  const std::string name = LowerCasedPictureName(Name);
  if (bg_active_ && name != bg_name_) {
    ++source_changes_;
    bg_image_->FreeBmp();
    bg_name_.clear();
    bg_active_ = false;
  }
  if (name.empty()) return;
  if (bg_active_) {
    bg_scroll_x_ = X;
    bg_scroll_y_ = Y;
    return;
  }
  const std::string file = name + ".bmp";
  // Only a missing file is reported here; the loader says why one that is there cannot be read.
  if (FileKindError(file) == ENOENT) {
    Fatal(Tr("BGファイルを見つけることが出来ませんでした") + ("\r\n" + name) + "\r\n" +
          Tr(StopLine));
    return;
  }
  EnsureSurface();
  ++source_changes_;
  bg_name_ = name;
  // Without a palette object (its creation failed and halted the engine) the generated colours
  // stand for it, as they do for the surface's own lookups.
  const TLogPalette fallback(pal_entries_, 256);
  const std::string error =
      bg_image_->LoadBmp(file, pal_handle_ ? *pal_handle_ : fallback, DizLevel());
  if (!error.empty()) {
    // A picture that is there but cannot be read stops the engine as a missing one does: every
    // frame behind the box would otherwise try it again and open a box of its own.
    bg_name_.clear();
    Fatal(error + "\r\n" + Tr(StopLine));
    return;
  }
  bg_active_ = true;
}

void TGW::DrawBG() {
  composed_place_ = BackgroundPlace{};
  if (!bg_active_) {
    ClearFrame();
    return;
  }
  // A frame without pixels gives nothing to draw into.
  if (!frame_.HasPixels()) return;
  composed_place_ = BackgroundPlace{true, bg_scroll_x_, bg_scroll_y_};
  Touched();
  if (bg_image_->DrawMap(bg_map_[0], frame_.View(), bg_scroll_x_, bg_scroll_y_)) {
    // Cells beyond a damaged picture's tiles are the picture's fault, not the map's.
    Fatal(bg_image_->Damaged
              ? Tr("BGファイルの絵が壊れています") + ("\r\n" + bg_name_) + ".bmp\r\n" + Tr(StopLine)
              : Tr("BGのマップデータに不正な値が存在します。") + std::string("\r\n") +
                    Tr(StopLine));
  }
}
