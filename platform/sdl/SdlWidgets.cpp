/*
 * Paints grey controls as a filled box with one-pixel bevels laid from the outside in, keeping
 * nothing between calls. Rectangles arrive in designed pixels and are scaled on drawing, whereas
 * DrawEngravedCaption takes a position already in target pixels.
 */
#include "platform/sdl/SdlWidgets.h"

#include <algorithm>

#include "platform/sdl/SdlDraw.h"

namespace {
SDL_Rect Inset(const SDL_Rect& r, int by) {
  return SDL_Rect{r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}
}  // namespace

void DrawPushButton(SDL_Surface* target, const SDL_Rect& rect, const TextFace& font,
                    const AccessCaption& caption, TColor text, const PushButtonLook& look,
                    const TextFace* large, int scale) {
  scale = std::max(1, scale);
  const auto on = [scale](const SDL_Rect& d) { return Scaled(d, scale); };
  SDL_Rect r = rect;
  FillRect(target, on(r), clBtnFace);
  // A pressed button gets the black ring even without look.ring; the ring pushes the bevels in by
  // one pixel.
  if (look.ring || look.pressed) {
    Bevel(target, on(r), clBlack, clBlack, scale);
    r = Inset(r, 1);
  }
  if (look.pressed) {
    Bevel(target, on(r), clBtnShadow, clBtnShadow, scale);
  } else {
    Bevel(target, on(r), clWhite, cl3DDkShadow, scale);
    Bevel(target, on(Inset(r, 1)), clBtnFace, clBtnShadow, scale);
  }
  const int shift = look.pressed ? 1 : 0;
  // Centred in rect rather than r, so the ring does not move the caption. A 40-pixel text on a
  // 75-pixel button starts at 17, or 18 when pressed; at scale 2 that is 34 or 36.
  const int x = (rect.x + (rect.w - font.Width(caption.text)) / 2 + shift) * scale;
  const int y = (rect.y + (rect.h - font.Height()) / 2 + shift) * scale;
  if (look.enabled) {
    TextRenderer::DrawCaption(target, font, caption, x, y, text, large, scale);
  } else {
    DrawEngravedCaption(target, font, caption, x, y, large, scale);
  }
  // Taken from rect without the shift, so the frame stays put while the caption moves.
  if (look.focused) DrawFocusFrame(target, Inset(rect, 4), scale);
}

void DrawRaisedBox(SDL_Surface* target, const SDL_Rect& rect, bool pressed, int scale) {
  scale = std::max(1, scale);
  FillRect(target, Scaled(rect, scale), clBtnFace);
  if (pressed) {
    Bevel(target, Scaled(rect, scale), clBtnShadow, clBtnShadow, scale);
    return;
  }
  Bevel(target, Scaled(rect, scale), clBtnFace, cl3DDkShadow, scale);
  Bevel(target, Scaled(Inset(rect, 1), scale), clWhite, clBtnShadow, scale);
}

void DrawSunkenEdge(SDL_Surface* target, const SDL_Rect& rect, int scale) {
  scale = std::max(1, scale);
  Bevel(target, Scaled(rect, scale), clBtnShadow, clWhite, scale);
  Bevel(target, Scaled(Inset(rect, 1), scale), cl3DDkShadow, clBtnFace, scale);
}

void DrawFocusFrame(SDL_Surface* target, const SDL_Rect& f, int scale) {
  if (f.w <= 0 || f.h <= 0) return;
  scale = std::max(1, scale);
  const auto dot = [&](int x, int y) {
    FillRect(target, SDL_Rect{x * scale, y * scale, scale, scale}, clBlack);
  };
  // Every second pixel, counted from each side's own start: at width 10 the top row has dots at 0
  // to 8, and the right side adds the corner at 9.
  for (int i = 0; i < f.w; i += 2) {
    dot(f.x + i, f.y);
    dot(f.x + i, f.y + f.h - 1);
  }
  for (int i = 0; i < f.h; i += 2) {
    dot(f.x, f.y + i);
    dot(f.x + f.w - 1, f.y + i);
  }
}

void DrawEngravedCaption(SDL_Surface* target, const TextFace& font, const AccessCaption& caption,
                         int x, int y, const TextFace* large, int scale) {
  scale = std::max(1, scale);
  // White first, or it would cover the grey. The offset is `scale` because x and y are target
  // pixels, making one designed pixel.
  TextRenderer::DrawCaption(target, font, caption, x + scale, y + scale, clWhite, large, scale);
  TextRenderer::DrawCaption(target, font, caption, x, y, clGrayText, large, scale);
}
