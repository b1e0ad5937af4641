// The display list: the put commands of one frame, threaded by draw level, and its drain.
//
// draw_cmds_ is a fixed store: records 0..255 head one singly linked list per draw level (only
// their Next is used), records 257..4352 hold the frame's commands in the order they were put.
// level_tail_[level] is the last record of the level's list, next_cmd_ the last record taken,
// used_levels_ marks the levels that hold commands. The drain walks those levels upwards, so later
// levels cover earlier ones and, within a level, later puts cover earlier ones; it then resets
// the store by index alone.
#include <bit>
#include <string>

#include "engine/TGameB.h"
#include "engine/TSPRT.h"

namespace {
// The refusals build their messages out of the way of the put's own path.
[[gnu::cold, gnu::noinline]] void RefuseLevel(TGW& gw, const std::string& name, int level) {
  gw.Fatal(Tr("表示レベルが範囲外です (0～255) ") + ("\r\n" + TGW::LowerCased(name)) + "\r\n" +
           std::to_string(level) + "\r\n" + Tr(TGW::StopLine));
}

[[gnu::cold, gnu::noinline]] void RefuseNumber(TGW& gw, std::uint8_t kind, const std::string& name,
                                               int number) {
  const char* first_line = number >= 1             ? N_("キャラ番号が大きすぎます ")
                           : kind == TGW::KindChar ? N_("キャラ番号がマイナス値です ")
                                                   : N_("キャラ番号が０以下です ");
  gw.Fatal(Tr(first_line) + ("\r\n" + TGW::LowerCased(name)) + "\r\n" + std::to_string(number));
}

[[gnu::cold, gnu::noinline]] void RefuseFull(TGW& gw) {
  gw.Fatal(Tr("4095個以上のオブジェクトを表示しようとしています") + std::string("\r\n\r\n") +
           Tr(TGW::StopLine));
}
}  // namespace

std::array<std::int32_t, TGW::DrawLevels> TGW::EmptyLevelTails() {
  std::array<std::int32_t, DrawLevels> tails{};
  for (int level = 0; level < DrawLevels; ++level) tails[level] = level;
  return tails;
}

void TGW::PutChar(const std::string& name, int number, int x, int y) {
  QueueChar(name, number, x, y, 128);
}

void TGW::PutBlendChar(const std::string& name, int number, int x, int y, int blend) {
  QueueBlendChar(name, number, x, y, blend, 128);
}

void TGW::QueueChar(const std::string& name, int number, int x, int y, int level) {
  Queue(KindChar, name, number, x, y, 0, level);
}

void TGW::QueueBlendChar(const std::string& name, int number, int x, int y, int blend, int level) {
  Queue(KindBlendChar, name, number, x, y, blend, level);
}

void TGW::Queue(std::uint8_t kind, const std::string& name, int number, int x, int y, int blend,
                int level) {
  // A level outside the list heads would thread the command into the wrong records.
  if (level < 0 || level >= DrawLevels) [[unlikely]] {
    RefuseLevel(*this, name, level);
    return;
  }
  const TCharBank* bank = FindBank(name, kind);
  if (!bank) return;
  if (number < 1 || number > bank->CharCount) [[unlikely]] {
    RefuseNumber(*this, kind, name, number);
    return;
  }
  if (next_cmd_ == LastCmd) [[unlikely]] {
    RefuseFull(*this);
    return;
  }
  const std::int32_t n = ++next_cmd_;
  used_levels_[static_cast<std::size_t>(level) / 64] |= std::uint64_t{1} << (level % 64);
  draw_cmds_[level_tail_[level]].Next = n;
  level_tail_[level] = n;
  TDrawCmd& cmd = draw_cmds_[n];
  cmd.Next = 0;
  cmd.Bank = bank;
  cmd.CharNo = number;
  cmd.X = x;
  cmd.Y = y;
  if (kind == KindBlendChar) cmd.Blend = blend;
  cmd.Kind = kind;
}

void TGW::DrawObjects() {
  DrainObjects(true);
}

namespace {
// Calls visit(level) for each level whose bit is set, upwards.
template <class Visit>
void ForEachUsedLevel(const std::array<std::uint64_t, TGW::DrawLevels / 64>& used,
                      const Visit& visit) {
  for (std::size_t word = 0; word < used.size(); ++word) {
    for (std::uint64_t bits = used[word]; bits != 0; bits &= bits - 1) {
      visit(static_cast<int>(word * 64) + std::countr_zero(bits));
    }
  }
}
}  // namespace

void TGW::DrainObjects(bool draw) {
  ForEachUsedLevel(used_levels_, [&](int level) {
    std::int32_t l = draw_cmds_[level].Next;
    draw_cmds_[level].Next = 0;
    while (l != 0) {
      TDrawCmd& cmd = draw_cmds_[l];
      if (draw && cmd.Kind == KindChar) {
        DrawChar(cmd.Bank, cmd.CharNo, cmd.X, cmd.Y);
      } else if (draw && cmd.Kind == KindBlendChar) {
        DrawBlendChar(cmd.Bank, cmd.CharNo, cmd.X, cmd.Y, cmd.Blend);
      }
      cmd.Kind = 0;
      l = cmd.Next;
    }
    level_tail_[level] = level;
  });
  used_levels_ = {};
  next_cmd_ = FirstCmd - 1;
  // No command refers to a released bank any more.
  for (int i = 0; i < retired_count_; ++i) retired_banks_[i].reset();
  retired_count_ = 0;
}

void TGW::Compose() {
  if (ComposesAsBefore()) {
    DrainObjects(false);
    return;
  }
  DrawBG();
  DrawObjects();
  frame_composed_ = !halted_;
}

bool TGW::ComposesAsBefore() {
  const Sources now{source_changes_, bg_active_,   bg_scroll_x_, bg_scroll_y_,
                    ScrnWidth(),     ScrnHeight(), QueuedCount()};
  bool same = frame_composed_ && now == composed_sources_;
  DrawnCmd* composed = composed_cmds_;
  ForEachUsedLevel(used_levels_, [&](int level) {
    for (std::int32_t n = draw_cmds_[level].Next; n != 0; n = draw_cmds_[n].Next) {
      const TDrawCmd& cmd = draw_cmds_[n];
      // A command's blend is left as it was when it draws opaque.
      const DrawnCmd drawn{cmd.Kind, cmd.Bank,   cmd.X,
                           cmd.Y,    cmd.CharNo, cmd.Kind == KindBlendChar ? cmd.Blend : 0};
      same = same && *composed == drawn;
      *composed++ = drawn;
    }
  });
  composed_sources_ = now;
  return same;
}
