// The pieces of the classic grey look that message boxes and form controls share: push buttons,
// raised boxes (scroll bar arrows and thumbs), the sunken edge of edit fields, focus frames and
// engraved (disabled) captions.
#pragma once

#include <SDL.h>

#include "platform/sdl/SdlText.h"
#include "platform/services/Types.h"

constexpr TColor cl3DDkShadow = RGBColor(64, 64, 64);

struct PushButtonLook {
  bool ring = false;     // the black ring of the button Enter clicks
  bool focused = false;  // the dotted focus frame
  bool pressed = false;  // sunken, caption moved by a pixel
  bool enabled = true;   // otherwise an engraved caption
};

// A push button with its caption centred. At a scale above 1 the target is that many times as
// large as the designed rectangle says, and the caption is drawn sharp with `large`
// (TextFace::Draw); the focus frame likewise.
void DrawPushButton(SDL_Surface* target, const SDL_Rect& rect, const TextFace& font,
                    const AccessCaption& caption, TColor text, const PushButtonLook& look,
                    const TextFace* large = nullptr, int scale = 1);
// A raised box of the face colour; pressed, it is flat inside a shadow ring. This and the next
// take a designed rectangle and draw it on a target `scale` times as large.
void DrawRaisedBox(SDL_Surface* target, const SDL_Rect& rect, bool pressed, int scale = 1);
// The sunken double edge around edit fields, two pixels wide.
void DrawSunkenEdge(SDL_Surface* target, const SDL_Rect& rect, int scale = 1);
// A dotted one-pixel frame.
void DrawFocusFrame(SDL_Surface* target, const SDL_Rect& rect, int scale = 1);
// A caption greyed as if engraved: grey with a white shadow.
void DrawEngravedCaption(SDL_Surface* target, const TextFace& font, const AccessCaption& caption,
                         int x, int y, const TextFace* large = nullptr, int scale = 1);
