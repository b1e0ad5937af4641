// The menu bar strip the layer draws along the top of a form's window: the items of the form's
// menu side by side in the classic grey look, access letters underlined, disabled items greyed.
#pragma once

#include <vector>

#include "platform/forms/Menus.h"
#include "platform/sdl/SdlText.h"

class MenuBar {
 public:
  static constexpr int kHeight = 20;

  // Places the items after their captions; call when the captions may have changed.
  void Layout(const TMainMenu& menu, const TextFace& font);
  // Draws the bar over the whole width of the target; item `pressed` (pressed with the mouse or
  // highlighted from the keyboard; none, -1) sunken. At a scale above 1 the target is that many
  // times the bar's size and the captions are drawn sharp with `large` (TextFace::Draw).
  void Draw(SDL_Surface* target, const TMainMenu& menu, const TextFace& font, int pressed,
            const TextFace* large = nullptr, int scale = 1) const;
  // The index of the enabled item under the point, or -1.
  int EnabledItemAt(const TMainMenu& menu, int x, int y) const;

 private:
  struct Item {
    AccessCaption caption;
    SDL_Rect rect;
  };
  std::vector<Item> items_;
};
