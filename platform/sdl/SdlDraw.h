// Drawing primitives on 32-bit SDL surfaces: the pieces of the classic grey look (faces, bevels)
// and of the message box icons (triangles, discs, thick strokes).
#pragma once

#include <SDL.h>

#include "platform/services/Types.h"

SDL_Color SdlColour(TColor colour);
void FillRect(SDL_Surface* target, const SDL_Rect& rect, TColor colour);
// A checkerboard of single pixels (squares of `scale` pixels), `even` where x + y is even (the
// scroll bar's track); within the target's clip rectangle, on 32-bit surfaces.
void FillChecker(SDL_Surface* target, const SDL_Rect& rect, TColor even, TColor odd, int scale = 1);
// Asks for the rows of a rectangle inside a 32-bit surface to be fetched into the cache all at
// once: the few rows of a small part (a clock's digits), spread over memory that has gone cold
// since the last frame, cost far more to wait for one at a time than to read or copy.
void PrefetchRows(const SDL_Surface* surface, const SDL_Rect& rect, bool for_writing);
// SDL_BlitSurface, done here for the small parts a frame puts again: where the pixels are
// copied as they are (one 32-bit format, no blending, colour key or modulation) and the
// rectangle lies inside both surfaces, with its rows fetched first (PrefetchRows). Otherwise
// SDL's own blit, clipping and all.
int CopyBlit(SDL_Surface* from, const SDL_Rect* part, SDL_Surface* to, SDL_Rect* at);
// A rectangle of designed pixels on a surface `scale` times as large.
inline SDL_Rect Scaled(const SDL_Rect& r, int scale) {
  return SDL_Rect{r.x * scale, r.y * scale, r.w * scale, r.h * scale};
}
// A ring `width` pixels wide (one unless told): top and left edges in one colour, bottom and
// right in the other.
void Bevel(SDL_Surface* target, const SDL_Rect& rect, TColor top_left, TColor bottom_right,
           int width = 1);
void FillTriangle(SDL_Surface* target, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, TColor colour);
void FillDisc(SDL_Surface* target, float cx, float cy, float radius, TColor colour);
// A straight stroke of the given width with round ends.
void Stroke(SDL_Surface* target, SDL_FPoint from, SDL_FPoint to, float width, TColor colour);
