/*
 * Wraps a rich edit's lines into pieces, works out its scroll bar, then paints and scrolls from
 * that kept state. Layout must run first: it fills the rectangles, the pieces and geometry_, which
 * Draw, PartAt, ScrollBy and DragThumbTo rely on. The top line lives both in geometry_ and in the
 * control's TopLine, and Layout and ScrollBy write it back so the two agree. Rectangles stay in
 * designed pixels and are scaled only when painting.
 */
#include "platform/sdl/SdlRichEdit.h"

#include <algorithm>
#include <functional>

#include "platform/sdl/SdlDraw.h"
#include "platform/sdl/SdlWidgets.h"
#include "platform/text/LineWrap.h"

namespace {
constexpr int kEdge = 2;    // the sunken edge
constexpr int kMargin = 1;  // between the edge and the text

// The arrow of a scroll bar button: a triangle 7 pixels wide and 4 high, pointing up or down.
// Designed boxes, drawn on a target `scale` times as large.
void DrawArrow(SDL_Surface* target, const SDL_Rect& box, bool up, TColor colour, int scale) {
  const int cx = box.x + box.w / 2;
  const int top = box.y + (box.h - 4) / 2;
  for (int row = 0; row < 4; ++row) {
    // Pointing up, the rows are 1, 3, 5 and 7 pixels wide; pointing down, 7, 5, 3 and 1.
    const int half = up ? row : 3 - row;
    FillRect(target, Scaled(SDL_Rect{cx - half, top + row, 2 * half + 1, 1}, scale), colour);
  }
}

void DrawArrowButton(SDL_Surface* target, const SDL_Rect& box, bool up, bool pressed, bool enabled,
                     int scale) {
  if (box.w <= 0 || box.h <= 0) return;
  DrawRaisedBox(target, box, pressed, scale);
  const int shift = pressed ? 1 : 0;
  const SDL_Rect glyph{box.x + shift, box.y + shift, box.w, box.h};
  if (enabled) {
    DrawArrow(target, glyph, up, clBlack, scale);
  } else {
    // The white copy goes down first, so the grey arrow covers all of it but a one-pixel
    // highlight.
    DrawArrow(target, SDL_Rect{glyph.x + 1, glyph.y + 1, glyph.w, glyph.h}, up, clWhite, scale);
    DrawArrow(target, glyph, up, clGrayText, scale);
  }
}
}  // namespace

void RichEditView::Layout(TRichEdit& edit, const SDL_Rect& rect, const TextFace& font) {
  rect_ = rect;
  const SDL_Rect inner{rect.x + kEdge, rect.y + kEdge, std::max(0, rect.w - 2 * kEdge),
                       std::max(0, rect.h - 2 * kEdge)};
  // Capped at the inner width so that a very narrow control never gives text_ a negative width.
  const int bar_width = edit.VertScrollBar ? std::min(kBarWidth, inner.w) : 0;
  bar_ = SDL_Rect{inner.x + inner.w - bar_width, inner.y, bar_width, inner.h};
  text_ = SDL_Rect{inner.x, inner.y, inner.w - bar_width, inner.h};
  const int width = std::max(1, text_.w - 2 * kMargin);
  // The kept copy of the lines shows a change without the control having to announce it.
  // wrap_width_ starts at -1 and width is at least 1, so the first call wraps.
  if (font != font_ || width != wrap_width_ || edit.Lines != source_) {
    font_ = font;
    wrap_width_ = width;
    source_ = edit.Lines;
    line_height_ = font ? std::max(1, font.LineSkip()) : 1;
    CharacterWidths measure([&font](std::string_view text) { return font.Width(text); });
    lines_.clear();
    for (const std::string& line : source_) {
      for (std::string& piece : WrapLine(line, width, std::ref(measure)))
        lines_.push_back(std::move(piece));
    }
  }
  // Counts whole lines: a text area 104 high with lines of 15 gives 102 / 15 = 6. Never 0, even in
  // a field lower than one line.
  const int visible = std::max(1, (text_.h - 2 * kMargin) / line_height_);
  // Made anew on each call, as the height or TopLine may change without a new wrap.
  geometry_ = ScrollBarGeometry::Make(bar_.h, bar_.w, static_cast<int>(lines_.size()), visible,
                                      edit.TopLine);
  edit.TopLine = geometry_.top;
}

void RichEditView::Draw(SDL_Surface* target, const TRichEdit& edit, TColor text,
                        ScrollBarPart pressed, const TextFace* large, int scale) const {
  scale = std::max(1, scale);
  FillRect(target, Scaled(rect_, scale), edit.Color());
  DrawSunkenEdge(target, rect_, scale);

  SDL_Rect outer_clip{};
  SDL_GetClipRect(target, &outer_clip);
  SDL_Rect clip{};
  const SDL_Rect text_area = Scaled(text_, scale);
  // Cut with the caller's clip, so that text never lands outside what the caller allowed.
  if (SDL_IntersectRect(&outer_clip, &text_area, &clip)) {
    SDL_SetClipRect(target, &clip);
    int y = text_.y + kMargin;
    // Runs on to a line only partly in view; the clip cuts off its lower part.
    for (std::size_t i = static_cast<std::size_t>(geometry_.top);
         i < lines_.size() && y < text_.y + text_.h; ++i, y += line_height_) {
      // The piece is not parsed for access marks, so an '&' in the text shows as it is.
      TextRenderer::DrawCaption(target, font_, AccessCaption{lines_[i]},
                                (text_.x + kMargin) * scale, y * scale, text, large, scale);
    }
    // Must come before the bar is drawn, which lies outside text_ and would be clipped away.
    SDL_SetClipRect(target, &outer_clip);
  }
  if (bar_.w <= 0) return;

  const ScrollBarGeometry& g = geometry_;
  const auto span = [&](int begin, int end) {
    return SDL_Rect{bar_.x, bar_.y + begin, bar_.w, end - begin};
  };
  FillChecker(target, Scaled(span(g.track_begin, g.track_end), scale), clWhite, clBtnFace, scale);
  if (pressed == ScrollBarPart::PageUp) {
    FillChecker(target, Scaled(span(g.track_begin, g.thumb_begin), scale), clBlack, cl3DDkShadow,
                scale);
  } else if (pressed == ScrollBarPart::PageDown) {
    FillChecker(target, Scaled(span(g.thumb_end, g.track_end), scale), clBlack, cl3DDkShadow,
                scale);
  }
  if (g.enabled) DrawRaisedBox(target, span(g.thumb_begin, g.thumb_end), false, scale);
  DrawArrowButton(target, span(0, g.arrow), true, pressed == ScrollBarPart::UpArrow, g.enabled,
                  scale);
  DrawArrowButton(target, span(g.length - g.arrow, g.length), false,
                  pressed == ScrollBarPart::DownArrow, g.enabled, scale);
}

ScrollBarPart RichEditView::PartAt(int x, int y) const {
  if (!geometry_.enabled || x < bar_.x || x >= bar_.x + bar_.w) return ScrollBarPart::None;
  return geometry_.HitTest(y - bar_.y);
}

void RichEditView::ScrollBy(TRichEdit& edit, int lines) {
  // Only the top changes; the other measures are those of the last Layout.
  geometry_ =
      ScrollBarGeometry::Make(geometry_.length, geometry_.arrow, static_cast<int>(lines_.size()),
                              geometry_.visible, geometry_.top + lines);
  edit.TopLine = geometry_.top;
}

void RichEditView::DragThumbTo(TRichEdit& edit, int thumb_top) {
  // Turns the client y into one relative to the bar, then into a difference in lines, so ScrollBy
  // alone updates geometry_ and TopLine.
  ScrollBy(edit, geometry_.TopForThumbAt(thumb_top - bar_.y) - geometry_.top);
}
