// The character-bank cache: names to banks, loading on first use, release requests.
//
// Names are lower-cased (ASCII letters only) before anything else, so Title, TITLE and title are
// one bank. The bank's files are then opened under exactly that lower-cased name: on a file
// system that tells letter case apart, the pictures must be stored with lower-case names.
#include <algorithm>
#include <cerrno>

#include "engine/TGameB.h"
#include "engine/TSPRT.h"
#include "platform/files/FileErrors.h"
#include "platform/files/Files.h"
#include "platform/forms/Dialogs.h"

namespace {
const std::string kReleaseSuffix = "_memfree";
char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares a cached (lower-case) name with a name as the game gives it, without building the
// lower-cased copy: a put of a cached bank allocates nothing.
bool SameName(const std::string& cached, const std::string& name) {
  return cached.size() == name.size() &&
         std::equal(cached.begin(), cached.end(), name.begin(),
                    [](char a, char b) { return a == LowerAscii(b); });
}
}  // namespace

std::string TGW::LowerCased(const std::string& name) {
  std::string lowered = name;
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), LowerAscii);
  return lowered;
}

const TCharBank* TGW::FindBank(const std::string& name, std::uint8_t kind) {
  for (int i = 0; i < bank_count_; ++i) {
    if (SameName(bank_names_[i], name)) return banks_[i].get();
  }
  const std::string lowered = LowerCased(name);
  // Pictures are converted against the frame palette, which must exist first.
  EnsureSurface();

  if (lowered.size() > kReleaseSuffix.size() && lowered.ends_with(kReleaseSuffix)) {
    Release(lowered.substr(0, lowered.size() - kReleaseSuffix.size()));
    return nullptr;
  }
  const std::string first_file = lowered + "001.bmp";
  // A folder or FIFO of that name is no missing file: it is said what it is.
  if (const int error = FileKindError(first_file); error != 0) {
    std::string text =
        error == ENOENT
            ? Tr("ファイルを見つけることが出来ません") + ("\r\n" + first_file)
            : FileErrorText(first_file, N_("を読み込めません"), ReasonForReadErrno(error));
    if (kind == KindChar) text += std::string("\r\n") + Tr(StopLine);
    Fatal(text);
    return nullptr;
  }
  if (bank_count_ == MaxBanks) {
    Fatal(Tr("キャラクタデータが多すぎてキャッシュできません (最大1025種類)") +
          ("\r\n" + first_file) + "\r\n" + Tr(StopLine));
    return nullptr;
  }

  const TLogPalette generated(pal_entries_, 256);  // stands in when no palette could be made
  banks_[bank_count_] =
      char_loader_->LoadBank(lowered, pal_handle_ ? *pal_handle_ : generated, DizLevel());
  bank_names_[bank_count_] = lowered;
  ++source_changes_;
  const TCharBank* bank = banks_[bank_count_++].get();
  // Shown once the bank is cached, so frames that run while a box is open find it loaded.
  for (const std::string& warning : char_loader_->Warnings) ShowWarning(warning);
  return bank;
}

void TGW::Release(const std::string& base_name) {
  const auto names = bank_names_ + bank_count_;
  const auto found = std::find(bank_names_, names, base_name);
  if (found == names) {
    Fatal(Tr("キャッシュされていないデータを開放しようとしました。") + std::string("\r\n") +
          Tr(StopLine) + "\r\n" + base_name);
    return;
  }
  const auto i = found - bank_names_;
  std::unique_ptr<TCharBank> bank = std::move(banks_[i]);
  std::move(banks_ + i + 1, banks_ + bank_count_, banks_ + i);
  std::move(bank_names_ + i + 1, bank_names_ + bank_count_, bank_names_ + i);
  --bank_count_;
  bank_names_[bank_count_].clear();

  // A command queued earlier in this frame may still draw from the bank: keep it until the
  // display list has been drained.
  const bool in_use = std::any_of(draw_cmds_ + FirstCmd, draw_cmds_ + next_cmd_ + 1,
                                  [&](const TDrawCmd& cmd) { return cmd.Bank == bank.get(); });
  if (in_use) retired_banks_[retired_count_++] = std::move(bank);
}
