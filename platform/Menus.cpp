/*
 * Ties the bar's items to the form that shows them, so a new caption or enabled state gets it
 * redrawn. An item receives the form whether it is added before or after AttachTo.
 */
#include "platform/Menus.h"

#include <cctype>

#include "platform/Forms.h"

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
  for (std::size_t i = 0; i + 1 < caption_.size(); ++i) {
    if (caption_[i] == '&') {
      // A doubled '&' is skipped as a pair, so "A&&B&c" gives 'C'. A lone '&' at the very end
      // marks nothing.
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
  item->form_ = form_;
}

void TMainMenu::AttachTo(TForm* form) {
  form_ = form;
  for (TMenuItem* item : items_) item->form_ = form;
  if (form_) form_->Invalidate();
}
