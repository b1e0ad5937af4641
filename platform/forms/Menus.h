// The menu bar: items standing directly in the bar, each with a caption whose '&' marks the
// access letter, an enabled state and a click handler.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Classes.h"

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

// The bar's keyboard follows the window system's rule: an access letter that belongs to one
// enabled item runs it at once; a letter shared by several enabled items moves the highlight to
// the next of them, and Enter then runs the highlighted item. Escape leaves the bar, and so does
// running an item. Disabled items take no part: they are never highlighted by a letter, and a
// letter that belongs to one enabled item besides them runs that item.
class TMainMenu : public TComponent {
 public:
  explicit TMainMenu(TComponent* AOwner) : TComponent(AOwner) {}
  void Add(TMenuItem* item);
  const std::vector<TMenuItem*>& Items() const { return items_; }
  // The form whose bar shows this menu; set when the form takes the menu.
  void AttachTo(TForm* form);

  // The index of the highlighted item, or -1 while the bar is not in use from the keyboard.
  int Highlighted() const { return highlighted_; }
  // Each returns the item to run (the caller clicks it), or nullptr.
  TMenuItem* AccessKey(char letter);  // the letter in upper case
  TMenuItem* Enter();
  // The highlight moves to the next (1) or previous (-1) enabled item, round the bar.
  void MoveHighlight(int step);
  void LeaveBar();

 private:
  void Highlight(int index);
  TMenuItem* Run(TMenuItem* item);

  std::vector<TMenuItem*> items_;
  TForm* form_ = nullptr;
  int highlighted_ = -1;
};
