/*
 * Lays out, draws and hit-tests a strip of menu captions. Layout measures the captions and keeps
 * their rectangles in designed pixels; Draw multiplies these by the scale, while EnabledItemAt
 * compares them with an unscaled point. Both ask the menu itself whether an item is enabled, so a
 * change of that needs no new Layout, but a changed caption does.
 */
#include "platform/sdl/SdlMenuBar.h"

#include <algorithm>

#include "platform/sdl/SdlDraw.h"
#include "platform/sdl/SdlWidgets.h"

namespace {
constexpr int kPadding = 7;  // on either side of an item's caption
}

void MenuBar::Layout(const TMainMenu& menu, const TextFace& font) {
  items_.clear();
  int x = 0;
  for (const TMenuItem* item : menu.Items()) {
    AccessCaption caption = ParseAccessCaption(item->Caption());
    const int width = font.Width(caption.text) + 2 * kPadding;
    items_.push_back(Item{std::move(caption), SDL_Rect{x, 0, width, kHeight}});
    x += width;
  }
}

void MenuBar::Draw(SDL_Surface* target, const TMainMenu& menu, const TextFace& font, int pressed,
                   const TextFace* large, int scale) const {
  scale = std::max(1, scale);
  FillRect(target, SDL_Rect{0, 0, target->w, kHeight * scale}, clBtnFace);
  const int text_top = font ? (kHeight - font.Height()) / 2 : 0;
  // The menu may have changed length since the last Layout: stopping at the shorter list keeps
  // both indexes in range.
  for (std::size_t i = 0; i < items_.size() && i < menu.Items().size(); ++i) {
    const Item& item = items_[i];
    const int shift = static_cast<int>(i) == pressed ? 1 : 0;
    if (shift) {
      // A ring one designed pixel wide: scale rings of one pixel.
      SDL_Rect ring{item.rect.x * scale, scale, item.rect.w * scale, (kHeight - 2) * scale};
      // At scale 2 an item 50 wide gets rings 100 and 98 pixels wide, the second one pixel further
      // in.
      for (int k = 0; k < scale;
           ++k, ring = SDL_Rect{ring.x + 1, ring.y + 1, ring.w - 2, ring.h - 2}) {
        Bevel(target, ring, clBtnShadow, clWhite);
      }
    }
    const int x = (item.rect.x + kPadding + shift) * scale;
    const int y = (text_top + shift) * scale;
    if (menu.Items()[i]->Enabled()) {
      TextRenderer::DrawCaption(target, font, item.caption, x, y, clWindowText, large, scale);
    } else {
      DrawEngravedCaption(target, font, item.caption, x, y, large, scale);
    }
  }
}

int MenuBar::EnabledItemAt(const TMainMenu& menu, int x, int y) const {
  const SDL_Point point{x, y};
  for (std::size_t i = 0; i < items_.size() && i < menu.Items().size(); ++i) {
    if (SDL_PointInRect(&point, &items_[i].rect) && menu.Items()[i]->Enabled()) {
      return static_cast<int>(i);
    }
  }
  return -1;
}
