#include "platform/sdl/SdlWidgets.h"

#include <algorithm>

#include "platform/sdl/SdlDraw.h"

namespace {
SDL_Rect Inset(const SDL_Rect& r, int by) {
  return SDL_Rect{r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}
}  // namespace

void DrawPushButton(SDL_Surface* target, const SDL_Rect& rect, const TextFace& font,
                    const AccessCaption& caption, TColor text, const PushButtonLook& look) {
  SDL_Rect r = rect;
  FillRect(target, r, clBtnFace);
  if (look.ring || look.pressed) {
    Bevel(target, r, clBlack, clBlack);
    r = Inset(r, 1);
  }
  if (look.pressed) {
    Bevel(target, r, clBtnShadow, clBtnShadow);
  } else {
    Bevel(target, r, clWhite, cl3DDkShadow);
    Bevel(target, Inset(r, 1), clBtnFace, clBtnShadow);
  }
  const int shift = look.pressed ? 1 : 0;
  const int x = rect.x + (rect.w - font.Width(caption.text)) / 2 + shift;
  const int y = rect.y + (rect.h - font.Height()) / 2 + shift;
  if (look.enabled) {
    TextRenderer::DrawCaption(target, font, caption, x, y, text);
  } else {
    DrawEngravedCaption(target, font, caption, x, y);
  }
  if (look.focused) DrawFocusFrame(target, Inset(rect, 4));
}

void DrawRaisedBox(SDL_Surface* target, const SDL_Rect& rect, bool pressed) {
  FillRect(target, rect, clBtnFace);
  if (pressed) {
    Bevel(target, rect, clBtnShadow, clBtnShadow);
    return;
  }
  Bevel(target, rect, clBtnFace, cl3DDkShadow);
  Bevel(target, Inset(rect, 1), clWhite, clBtnShadow);
}

void DrawSunkenEdge(SDL_Surface* target, const SDL_Rect& rect) {
  Bevel(target, rect, clBtnShadow, clWhite);
  Bevel(target, Inset(rect, 1), cl3DDkShadow, clBtnFace);
}

void DrawFocusFrame(SDL_Surface* target, const SDL_Rect& f) {
  if (f.w <= 0 || f.h <= 0) return;
  for (int i = 0; i < f.w; i += 2) {
    FillRect(target, SDL_Rect{f.x + i, f.y, 1, 1}, clBlack);
    FillRect(target, SDL_Rect{f.x + i, f.y + f.h - 1, 1, 1}, clBlack);
  }
  for (int i = 0; i < f.h; i += 2) {
    FillRect(target, SDL_Rect{f.x, f.y + i, 1, 1}, clBlack);
    FillRect(target, SDL_Rect{f.x + f.w - 1, f.y + i, 1, 1}, clBlack);
  }
}

void DrawEngravedCaption(SDL_Surface* target, const TextFace& font, const AccessCaption& caption,
                         int x, int y, const TextFace* large, int scale) {
  scale = std::max(1, scale);
  TextRenderer::DrawCaption(target, font, caption, x + scale, y + scale, clWhite, large, scale);
  TextRenderer::DrawCaption(target, font, caption, x, y, clGrayText, large, scale);
}
