#include "platform/sdl/TextJournal.h"

#include <algorithm>

std::span<const TextJournal::Write> TextJournal::Put(const Write& write) {
  if (comparing_ && matched_ < count_ && recorded_[matched_] == write) {
    ++matched_;
    return {};
  }
  // Parting from the record part way through, the writes left out are made first; after the
  // whole record, the canvas is what it made already.
  const bool parting = comparing_ && matched_ < count_;
  if (parting) count_ = matched_;
  comparing_ = false;
  Append(write);
  if (parting) return std::span<const Write>(recorded_.data(), count_);
  return std::span<const Write>(recorded_.data() + count_ - 1, 1);
}

std::span<const TextJournal::Write> TextJournal::Settle() {
  if (!comparing_ || matched_ == 0 || matched_ == count_) return {};
  // What is written from here on follows the writes made now.
  count_ = matched_;
  comparing_ = false;
  return std::span<const Write>(recorded_.data(), count_);
}

std::span<const TextJournal::Write> TextJournal::EndFrame() {
  const std::span<const Write> settle = Settle();
  comparing_ = true;
  matched_ = 0;
  return settle;
}

void TextJournal::Forget() {
  count_ = 0;
  matched_ = 0;
  comparing_ = false;
}

void TextJournal::Append(const Write& write) {
  if (count_ == kMax) {
    std::move(recorded_.begin() + 1, recorded_.end(), recorded_.begin());
    --count_;
  }
  recorded_[count_++] = write;
}
