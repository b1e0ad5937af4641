// The menu bar: items standing directly in the bar, each with a caption whose '&' marks the
// access letter, an enabled state and a click handler.
#pragma once

#include <string>
#include <vector>

#include "platform/Classes.h"

class TForm;

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The access letter (upper case), or 0 when the caption has none.
  char AccessKey() const;

  TNotifyEvent OnClick;
  // Runs OnClick when the item is enabled.
  void Click();

 private:
  friend class TMainMenu;
  std::string caption_;
  bool enabled_ = true;
  TForm* form_ = nullptr;
};

class TMainMenu : public TComponent {
 public:
  explicit TMainMenu(TComponent* AOwner) : TComponent(AOwner) {}
  void Add(TMenuItem* item);
  const std::vector<TMenuItem*>& Items() const { return items_; }
  // The form whose bar shows this menu; set when the form takes the menu.
  void AttachTo(TForm* form);

 private:
  std::vector<TMenuItem*> items_;
  TForm* form_ = nullptr;
};
