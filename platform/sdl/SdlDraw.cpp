/*
 * Draws flat shapes and copies small parts of surfaces. The solid shapes end in FillRect, which
 * maps the colour to the surface's format and leaves clipping to SDL. The triangle and the disc
 * are each given as a function from a row's height to its left and right edge; FillRows asks it at
 * pixel centres and fills the span, and a stroke is a chain of discs. FillChecker and CopyBlit
 * write pixel memory themselves, so both check the format and the clip rectangle first.
 */
#include "platform/sdl/SdlDraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

SDL_Color SdlColour(TColor colour) {
  return SDL_Color{static_cast<Uint8>(ColorRed(colour)), static_cast<Uint8>(ColorGreen(colour)),
                   static_cast<Uint8>(ColorBlue(colour)), 255};
}

void FillRect(SDL_Surface* target, const SDL_Rect& rect, TColor colour) {
  const SDL_Color c = SdlColour(colour);
  SDL_FillRect(target, &rect, SDL_MapRGB(target->format, c.r, c.g, c.b));
}

namespace {
// A getter that fails counts as a no, so doubt leads to SDL's own blit. Surfaces that need locking
// are refused too, because CopyBlit touches their pixels without a lock.
bool CopiesAsItIs(SDL_Surface* from, SDL_Surface* to) {
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 alpha = 0, r = 0, g = 0, b = 0;
  return from->format->format == to->format->format && from->format->BytesPerPixel == 4 &&
         !SDL_MUSTLOCK(from) && !SDL_MUSTLOCK(to) && SDL_GetSurfaceBlendMode(from, &blend) == 0 &&
         blend == SDL_BLENDMODE_NONE && !SDL_HasColorKey(from) &&
         SDL_GetSurfaceAlphaMod(from, &alpha) == 0 && alpha == 255 &&
         SDL_GetSurfaceColorMod(from, &r, &g, &b) == 0 && r == 255 && g == 255 && b == 255;
}

bool Within(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}
}  // namespace

void PrefetchRows(const SDL_Surface* surface, const SDL_Rect& rect, bool for_writing) {
  if (rect.w <= 0 || rect.h <= 0) return;
  const auto* first =
      static_cast<const Uint8*>(surface->pixels) + rect.y * surface->pitch + rect.x * 4;
  const int bytes = rect.w * 4;
  for (int row = 0; row < rect.h; ++row) {
    const Uint8* start = first + row * surface->pitch;
    // Every line the row touches: a step of a line from its first byte, and its last byte.
    for (int byte = 0; byte < bytes + 63; byte += 64) {
      // Ten pixels are 40 bytes: the loop runs for 0 and 64, and the second is held to byte 39,
      // which lies in another line when the row starts late in its first.
      const Uint8* at = start + std::min(byte, bytes - 1);
      if (for_writing) {
        __builtin_prefetch(at, 1);
      } else {
        __builtin_prefetch(at);
      }
    }
  }
}

int CopyBlit(SDL_Surface* from, const SDL_Rect* part, SDL_Surface* to, SDL_Rect* at) {
  if (!from || !to) return SDL_BlitSurface(from, part, to, at);
  const SDL_Rect source = part ? *part : SDL_Rect{0, 0, from->w, from->h};
  const SDL_Rect target{at ? at->x : 0, at ? at->y : 0, source.w, source.h};
  SDL_Rect clip{};
  SDL_GetClipRect(to, &clip);
  // The target is tested against the clip rectangle rather than the whole surface, since memcpy
  // knows no clipping. SDL keeps that rectangle inside the surface, so the test bounds the writes
  // as well.
  if (source.w <= 0 || source.h <= 0 || !Within(source, SDL_Rect{0, 0, from->w, from->h}) ||
      !Within(target, clip) || !CopiesAsItIs(from, to)) {
    return SDL_BlitSurface(from, part, to, at);
  }
  const auto* in = static_cast<const Uint8*>(from->pixels) + source.y * from->pitch + source.x * 4;
  auto* out = static_cast<Uint8*>(to->pixels) + target.y * to->pitch + target.x * 4;
  const int bytes = source.w * 4;
  PrefetchRows(from, source, false);
  PrefetchRows(to, target, true);
  for (int row = 0; row < source.h; ++row) {
    std::memcpy(out + row * to->pitch, in + row * from->pitch, static_cast<std::size_t>(bytes));
  }
  // SDL_BlitSurface leaves the rectangle it drew in its last argument, so callers find the same
  // here.
  if (at) *at = target;
  return 0;
}

void FillChecker(SDL_Surface* target, const SDL_Rect& rect, TColor even, TColor odd, int scale) {
  scale = std::max(1, scale);
  SDL_Rect clip{};
  SDL_GetClipRect(target, &clip);
  SDL_Rect area{};
  if (target->format->BytesPerPixel != 4 || !SDL_IntersectRect(&rect, &clip, &area)) return;
  const SDL_Color e = SdlColour(even);
  const SDL_Color o = SdlColour(odd);
  const Uint32 pixels[2] = {SDL_MapRGB(target->format, e.r, e.g, e.b),
                            SDL_MapRGB(target->format, o.r, o.g, o.b)};
  if (SDL_LockSurface(target) != 0) return;
  for (int y = area.y; y < area.y + area.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
    // The parity comes from surface coordinates, not from the rectangle's corner, so areas filled
    // separately join without a seam. At scale 2 the pixel (3, 0) gives 1 + 0, which is odd.
    for (int x = area.x; x < area.x + area.w; ++x) row[x] = pixels[(x / scale + y / scale) & 1];
  }
  SDL_UnlockSurface(target);
}

void Bevel(SDL_Surface* target, const SDL_Rect& r, TColor top_left, TColor bottom_right,
           int width) {
  FillRect(target, SDL_Rect{r.x, r.y, r.w, width}, top_left);
  FillRect(target, SDL_Rect{r.x, r.y, width, r.h}, top_left);
  // Drawn after the first two edges, so the top right and bottom left corners take the
  // bottom_right colour.
  FillRect(target, SDL_Rect{r.x, r.y + r.h - width, r.w, width}, bottom_right);
  FillRect(target, SDL_Rect{r.x + r.w - width, r.y, width, r.h}, bottom_right);
}

namespace {
// Fills, row by row, the pixels whose centres lie inside a shape given as a span function.
template <typename Span>
void FillRows(SDL_Surface* target, float top, float bottom, TColor colour, Span span) {
  // A row belongs to the shape when its centre, y + 0.5, lies between top and bottom: 2.3 to 5.2
  // gives rows 2 to 4. Only rows are held to the surface here; columns are clipped by
  // SDL_FillRect.
  const int y0 = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
  const int y1 = std::min(target->h - 1, static_cast<int>(std::floor(bottom - 0.5f)));
  for (int y = y0; y <= y1; ++y) {
    float left = 0;
    float right = 0;
    if (!span(static_cast<float>(y) + 0.5f, left, right)) continue;
    const int x0 = static_cast<int>(std::ceil(left - 0.5f));
    const int x1 = static_cast<int>(std::floor(right - 0.5f));
    if (x1 >= x0) FillRect(target, SDL_Rect{x0, y, x1 - x0 + 1, 1}, colour);
  }
}
}  // namespace

void FillTriangle(SDL_Surface* target, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, TColor colour) {
  const SDL_FPoint corners[3] = {a, b, c};
  const float top = std::min({a.y, b.y, c.y});
  const float bottom = std::max({a.y, b.y, c.y});
  FillRows(target, top, bottom, colour, [&](float y, float& left, float& right) {
    bool any = false;
    for (int i = 0; i < 3; ++i) {
      const SDL_FPoint p = corners[i];
      const SDL_FPoint q = corners[(i + 1) % 3];
      // A horizontal edge always ends here, so q.y - p.y below is never zero.
      if ((y < p.y) == (y < q.y)) continue;  // the edge does not cross this row
      const float x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
      left = any ? std::min(left, x) : x;
      right = any ? std::max(right, x) : x;
      any = true;
    }
    return any;
  });
}

void FillDisc(SDL_Surface* target, float cx, float cy, float radius, TColor colour) {
  FillRows(target, cy - radius, cy + radius, colour, [&](float y, float& left, float& right) {
    const float d = radius * radius - (y - cy) * (y - cy);
    if (d < 0) return false;
    const float half = std::sqrt(d);
    left = cx - half;
    right = cx + half;
    return true;
  });
}

void Stroke(SDL_Surface* target, SDL_FPoint from, SDL_FPoint to, float width, TColor colour) {
  const float length = std::hypot(to.x - from.x, to.y - from.y);
  // Discs lie at most half a pixel apart: a length of 10 takes 20 steps and 21 discs. A stroke of
  // no length still has one step, so t has no zero divisor and a dot is drawn.
  const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    FillDisc(target, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, width / 2, colour);
  }
}
