#include "platform/sdl/TextJournal.h"

#include <algorithm>

namespace {
TextJournal::Area Around(const TextJournal::Area& a, const TextJournal::Area& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
  return {left, top, right - left, bottom - top};
}
}  // namespace

TextJournal::Writes TextJournal::Put(const Write& write) {
  if (comparing_ && matched_ < count_ && recorded_[matched_] == write) {
    ++matched_;
    return {};
  }
  // Parting from the record part way through, the writes left out are made first; after the
  // whole record, the canvas is what it made already.
  if (comparing_ && matched_ < count_) {
    Writes writes = PartFromRecord();
    Append(write);
    writes.writes = std::span<const Write>(recorded_.data(), count_);
    return writes;
  }
  comparing_ = false;
  Append(write);
  return {std::span<const Write>(recorded_.data() + count_ - 1, 1), 0, {}};
}

TextJournal::Writes TextJournal::Settle() {
  if (!comparing_ || matched_ == 0 || matched_ == count_) return {};
  return PartFromRecord();
}

TextJournal::Writes TextJournal::EndFrame() {
  const Writes settle = Settle();
  comparing_ = true;
  matched_ = 0;
  return settle;
}

void TextJournal::Forget() {
  count_ = 0;
  matched_ = 0;
  comparing_ = false;
}

TextJournal::Writes TextJournal::PartFromRecord() {
  Area departed;
  for (std::size_t i = matched_; i < count_; ++i) departed = Around(departed, recorded_[i].area);
  // What is written from here on follows the writes made now.
  count_ = matched_;
  comparing_ = false;
  return {std::span<const Write>(recorded_.data(), count_), count_, departed};
}

void TextJournal::Append(const Write& write) {
  if (count_ == kMax) {
    std::move(recorded_.begin() + 1, recorded_.end(), recorded_.begin());
    --count_;
  }
  recorded_[count_++] = write;
}
