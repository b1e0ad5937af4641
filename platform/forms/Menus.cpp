/*
 * Keeps the menu bar's items, access letters and highlight, and asks the form to redraw when a
 * caption, an enabled state or the highlight changes. The keyboard methods only choose: AccessKey
 * and Enter clear the highlight and return the item, and the caller clicks it.
 */
#include "platform/forms/Menus.h"

#include <cctype>

#include "platform/forms/Forms.h"

void TMenuItem::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (form_) form_->Invalidate();
}

void TMenuItem::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (form_) form_->Invalidate();
}

char TMenuItem::AccessKey() const {
  // Stopping one short means a trailing '&' marks nothing and an empty caption is never indexed.
  for (std::size_t i = 0; i + 1 < caption_.size(); ++i) {
    if (caption_[i] == '&') {
      // A doubled '&' is skipped as a pair, so "A&&B&C" gives 'C'.
      if (caption_[i + 1] == '&') {
        ++i;
        continue;
      }
      return static_cast<char>(std::toupper(static_cast<unsigned char>(caption_[i + 1])));
    }
  }
  return 0;
}

void TMenuItem::Click() {
  if (enabled_ && OnClick) RunHandler([&] { OnClick(this); });
}

void TMainMenu::Add(TMenuItem* item) {
  items_.push_back(item);
  // Still null before AttachTo, which passes the form to the items already added.
  item->form_ = form_;
}

void TMainMenu::AttachTo(TForm* form) {
  form_ = form;
  for (TMenuItem* item : items_) item->form_ = form;
  if (form_) form_->Invalidate();
}

void TMainMenu::Highlight(int index) {
  if (highlighted_ == index) return;
  highlighted_ = index;
  if (form_) form_->Invalidate();
}

TMenuItem* TMainMenu::Run(TMenuItem* item) {
  Highlight(-1);
  return item;
}

TMenuItem* TMainMenu::AccessKey(char letter) {
  std::vector<int> sharing;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->Enabled() && items_[i]->AccessKey() == letter) {
      sharing.push_back(static_cast<int>(i));
    }
  }
  if (sharing.empty()) return nullptr;
  if (sharing.size() == 1) return Run(items_[static_cast<std::size_t>(sharing.front())]);
  // The first of them after the highlighted item, round the bar.
  int next = sharing.front();
  // With items 1 and 4 sharing the letter, repeated presses from -1 highlight 1, then 4, then 1
  // again.
  for (int i : sharing) {
    if (i > highlighted_) {
      next = i;
      break;
    }
  }
  Highlight(next);
  return nullptr;
}

TMenuItem* TMainMenu::Enter() {
  if (highlighted_ < 0 || static_cast<std::size_t>(highlighted_) >= items_.size()) return nullptr;
  TMenuItem* item = items_[static_cast<std::size_t>(highlighted_)];
  return item->Enabled() ? Run(item) : nullptr;
}

void TMainMenu::MoveHighlight(int step) {
  const int count = static_cast<int>(items_.size());
  int at = highlighted_;
  for (int tried = 0; tried < count; ++tried) {
    // Going back from -1 starts at count, so three items give (3 - 1 + 3) % 3 = 2; adding count
    // keeps the remainder from turning negative. If every item is disabled, the highlight stays
    // put.
    at = ((at < 0 && step < 0 ? count : at) + step + count) % count;
    if (items_[static_cast<std::size_t>(at)]->Enabled()) {
      Highlight(at);
      return;
    }
  }
}

void TMainMenu::LeaveBar() {
  Highlight(-1);
}
