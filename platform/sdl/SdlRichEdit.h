// A read-only rich edit as its window shows it: a sunken white field with the lines in the
// control's font, wrapped at the field's width, from TRichEdit::TopLine on, and a vertical scroll
// bar along its right side.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/ScrollBar.h"
#include "platform/sdl/SdlText.h"

class RichEditView {
 public:
  static constexpr int kBarWidth = 16;

  // Lays the control out at `rect` (client coordinates) in the font; the lines are wrapped anew
  // only when they, the width or the font changed. Keeps TopLine within the lines.
  void Layout(TRichEdit& edit, const SDL_Rect& rect, const TextFace& font);
  // Draws what Layout laid out; `pressed` is the part of the scroll bar held down.
  // At a scale above 1 the target is that many times as large and the text is drawn sharp with
  // `large` (TextFace::Draw).
  void Draw(SDL_Surface* target, const TRichEdit& edit, TColor text, ScrollBarPart pressed,
            const TextFace* large = nullptr, int scale = 1) const;

  // The part of the scroll bar at a client point, None when the point is off the bar.
  ScrollBarPart PartAt(int x, int y) const;
  // Moves TopLine by lines (negative: up), within the lines.
  void ScrollBy(TRichEdit& edit, int lines);
  // Moves TopLine to where the thumb shows it with its top at a client y.
  void DragThumbTo(TRichEdit& edit, int thumb_top);
  // The thumb's top in client coordinates.
  int ThumbTop() const { return bar_.y + geometry_.thumb_begin; }
  // The lines a page moves: those in view.
  int Page() const { return geometry_.visible; }
  int LastTop() const { return geometry_.max_top; }

 private:
  std::vector<std::string> source_;  // the control's lines as last wrapped
  int wrap_width_ = -1;
  TextFace font_;
  std::vector<std::string> lines_;  // as shown: every piece of every wrapped line
  int line_height_ = 1;
  SDL_Rect rect_{};  // the control
  SDL_Rect text_{};  // inside the edge, left of the bar
  SDL_Rect bar_{};
  ScrollBarGeometry geometry_;
};
