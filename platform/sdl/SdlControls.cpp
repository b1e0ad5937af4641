/*
 * Draws a form's labels, buttons, images, panels and rich edits onto a surface and turns mouse and
 * key input into presses, scrolling and focus changes. Drawing and hit tests walk the form's
 * controls anew at each call, so a control moved, hidden or removed counts at once. The focused,
 * pressed and held controls are remembered as plain pointers and looked up among the current
 * controls before they are followed. A press on a scroll bar starts in MouseDown, goes on through
 * MouseMove or Repeat and ends in Release. Positions are worked out in designed units and
 * multiplied by the scale only when drawn.
 */
#include "platform/sdl/SdlControls.h"

#include <algorithm>

#include "platform/forms/ExtCtrls.h"
#include "platform/sdl/SdlDraw.h"
#include "platform/sdl/SdlEventTarget.h"
#include "platform/sdl/SdlIcon.h"
#include "platform/sdl/SdlWidgets.h"

namespace {
// The first repeat waits longer than the later ones, so that a short click scrolls just once.
constexpr Uint32 kRepeatDelayMs = 400;
constexpr Uint32 kRepeatIntervalMs = 50;
constexpr int kWheelLines = 3;  // per notch

bool IsDrawn(const TControl& control) {
  return dynamic_cast<const TLabel*>(&control) || dynamic_cast<const TButton*>(&control) ||
         dynamic_cast<const TImage*>(&control) || dynamic_cast<const TPanel*>(&control) ||
         dynamic_cast<const TRichEdit*>(&control);
}

// Looks only at the control's own Enabled; CollectTabOrder is what leaves out controls with a
// hidden or disabled parent.
bool TakesFocus(const TControl& control) {
  return control.Enabled &&
         (dynamic_cast<const TButton*>(&control) || dynamic_cast<const TRichEdit*>(&control));
}

bool AnyDrawn(const TWinControl& parent) {
  for (const TControl* control : parent.Controls()) {
    // A hidden parent hides its children too, so the walk does not go into it.
    if (!control->Visible) continue;
    if (IsDrawn(*control)) return true;
    auto* inner = dynamic_cast<const TWinControl*>(control);
    if (inner && AnyDrawn(*inner)) return true;
  }
  return false;
}

SDL_Rect ToSdl(const TRect& r) {
  return SDL_Rect{r.Left, r.Top, r.Width(), r.Height()};
}

bool Contains(const SDL_Rect& r, int x, int y) {
  const SDL_Point point{x, y};
  return SDL_PointInRect(&point, &r);
}

// These take designed rectangles and draw on a target `scale` times as large.
void DrawImage(SDL_Surface* target, const TImage& image, const SDL_Rect& rect, int scale) {
  // Without a picture nothing is drawn. An image that is not stretched keeps the picture's own
  // size, whatever its rectangle; what sticks out is cut by the clip that Draw has set.
  const SurfaceHandle picture = IconSurface(image.Picture);
  if (!picture) return;
  // Nearest neighbour: every pixel of the icon becomes a block.
  SDL_Rect where =
      Scaled(image.Stretch ? rect : SDL_Rect{rect.x, rect.y, picture->w, picture->h}, scale);
  if (where.w == picture->w && where.h == picture->h) {
    SDL_BlitSurface(picture.get(), nullptr, target, &where);
  } else {
    SDL_BlitScaled(picture.get(), nullptr, target, &where);
  }
}

void DrawPanel(SDL_Surface* target, const TPanel& panel, const SDL_Rect& rect, const TextFace& font,
               const TextFace* large, int scale) {
  const SDL_Rect area = Scaled(rect, scale);
  FillRect(target, area, panel.Color());
  if (panel.BevelOuter == TPanelBevel::bvRaised) Bevel(target, area, clWhite, clBtnShadow, scale);
  if (panel.BevelOuter == TPanelBevel::bvLowered) Bevel(target, area, clBtnShadow, clWhite, scale);
  if (panel.Caption.empty()) return;
  const AccessCaption caption = ParseAccessCaption(panel.Caption);
  // Centred with the unscaled font and multiplied afterwards, so the caption keeps its place at
  // every scale: a text 41 wide in a panel 100 wide starts at 29, and at scale 2 at 58.
  const int x = rect.x + (rect.w - font.Width(caption.text)) / 2;
  const int y = rect.y + (rect.h - font.Height()) / 2;
  TextRenderer::DrawCaption(target, font, caption, x * scale, y * scale,
                            panel.EffectiveFont().Color, large, scale);
}
}  // namespace

ControlLayer::~ControlLayer() {
  StopRepeat();
}

// ---- the controls as shown

void ControlLayer::CollectShown(const TWinControl& parent, const SDL_Rect& clip,
                                std::vector<Shown>& out) const {
  for (TControl* control : parent.Controls()) {
    if (!control->Visible) continue;
    Shown shown{control, ToSdl(control->RectInForm()), SDL_Rect{}, clip};
    // A control cut off entirely is left out together with its children, which could show only
    // within it.
    if (!SDL_IntersectRect(&shown.rect, &clip, &shown.visible)) continue;
    // The parent goes in before its children, so a later entry lies on top of an earlier one; Draw
    // and At both rely on this order.
    out.push_back(shown);
    if (auto* inner = dynamic_cast<const TWinControl*>(control)) {
      CollectShown(*inner, shown.visible, out);
    }
  }
}

std::vector<ControlLayer::Shown> ControlLayer::ShownControls() const {
  std::vector<Shown> shown;
  CollectShown(form_, client_, shown);
  return shown;
}

ControlLayer::Shown ControlLayer::At(int x, int y) const {
  Shown top;
  for (const Shown& shown : ShownControls()) {
    // No early exit: the last match is the topmost. Controls the layer does not draw are passed
    // over and do not cover those beneath them.
    if (IsDrawn(*shown.control) && Contains(shown.visible, x, y)) top = shown;
  }
  return top;
}

ControlLayer::Shown ControlLayer::Find(const TControl* control) const {
  if (control) {
    for (const Shown& shown : ShownControls()) {
      // Compares addresses only, so a remembered pointer to a control that is gone is never
      // followed here.
      if (shown.control == control) return shown;
    }
  }
  return Shown{};
}

bool ControlLayer::Shows() const {
  // Asked at every frame the game window presents: walks the controls without a list.
  return AnyDrawn(form_);
}

// Within each parent by TabOrder, in the order of adding where it is the same.
void ControlLayer::CollectTabOrder(const TWinControl& parent,
                                   std::vector<TWinControl*>& out) const {
  std::vector<TWinControl*> children;
  for (TControl* control : parent.Controls()) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    // A hidden or disabled parent takes its whole subtree out of the tab order.
    if (windowed && windowed->Visible && windowed->Enabled) children.push_back(windowed);
  }
  // Stable, for the order of adding to decide ties: A, B and C with TabOrder 2, 0 and 0 come out
  // as B, C, A.
  std::stable_sort(
      children.begin(), children.end(),
      [](const TWinControl* a, const TWinControl* b) { return a->TabOrder < b->TabOrder; });
  for (TWinControl* child : children) {
    if (TakesFocus(*child)) out.push_back(child);
    CollectTabOrder(*child, out);
  }
}

std::vector<TWinControl*> ControlLayer::TabOrder() const {
  std::vector<TWinControl*> order;
  CollectTabOrder(form_, order);
  return order;
}

TWinControl* ControlLayer::Focused() {
  const std::vector<TWinControl*> order = TabOrder();
  // Mends the focus as it is asked for: when the remembered control is gone, hidden or disabled,
  // or none was chosen yet, the first in tab order takes over and is remembered.
  if (std::find(order.begin(), order.end(), focused_) == order.end()) {
    focused_ = order.empty() ? nullptr : order.front();
  }
  return focused_;
}

TButton* ControlLayer::DefaultButton() const {
  for (const Shown& shown : ShownControls()) {
    auto* button = dynamic_cast<TButton*>(shown.control);
    if (button && button->Default && button->Enabled) return button;
  }
  return nullptr;
}

// The button Enter clicks: the focused one, else the default one.
TButton* ControlLayer::RingButton() {
  if (auto* button = dynamic_cast<TButton*>(Focused())) return button;
  return DefaultButton();
}

TextFace ControlLayer::FontOf(const TControl& control, int scale) {
  const TFont& font = control.EffectiveFont();
  // The size is held to at least 1 before scaling, which keeps the large font an exact multiple of
  // the designed one.
  return text_.Font(font.Name, std::max(1, font.PixelSize()) * scale, font.Bold);
}

RichEditView& ControlLayer::ViewOf(TRichEdit& edit, const SDL_Rect& rect) {
  // Made at first use and laid out again at each call, since the edit's rectangle or font may have
  // changed. The reference holds until Draw erases the view.
  RichEditView& view = views_[&edit];
  view.Layout(edit, rect, FontOf(edit));
  return view;
}

// ---- drawing

void ControlLayer::Draw(SDL_Surface* target, int scale) {
  scale = std::max(1, scale);
  // Clears to fully transparent, so that places without a control stay clear.
  SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 0, 0, 0, 0));
  const std::vector<Shown> shown = ShownControls();
  // Views of rich edits that are gone go too.
  for (auto it = views_.begin(); it != views_.end();) {
    // An edit that is merely hidden loses its view as well; ViewOf makes another when it shows
    // again, and the scroll position stays in the edit's TopLine.
    const bool live = std::any_of(shown.begin(), shown.end(),
                                  [&](const Shown& s) { return s.control == it->first; });
    it = live ? std::next(it) : views_.erase(it);
  }
  for (const Shown& control : shown) {
    if (!IsDrawn(*control.control)) continue;
    const SDL_Rect visible = Scaled(control.visible, scale);
    // Set for each control anew, because drawing a label replaces the clip.
    SDL_SetClipRect(target, &visible);
    DrawControl(target, control, scale);
  }
  SDL_SetClipRect(target, nullptr);
}

void ControlLayer::DrawControl(SDL_Surface* target, const Shown& shown, int scale) {
  TControl& control = *shown.control;
  const SDL_Rect& rect = shown.rect;
  // The designed font measures and places the text, while the large one supplies the sharp letters
  // at a scale above 1.
  const TextFace font = FontOf(control);
  const TextFace large = scale > 1 ? FontOf(control, scale) : font;
  const TColor text = control.EffectiveFont().Color;
  if (auto* button = dynamic_cast<TButton*>(&control)) {
    // A button held down looks released while the mouse is off it.
    const bool pressed = button == pressed_button_ && pressed_over_;
    DrawPushButton(
        target, rect, font, ParseAccessCaption(button->Caption), text,
        PushButtonLook{button == RingButton(), button == Focused(), pressed, button->Enabled},
        &large, scale);
  } else if (auto* edit = dynamic_cast<TRichEdit*>(&control)) {
    // A thumb being dragged is passed on as None, so only arrows and track are drawn as pressed.
    const ScrollBarPart pressed = edit == held_edit_ ? held_part_ : ScrollBarPart::None;
    ViewOf(*edit, rect)
        .Draw(target, *edit, text, pressed == ScrollBarPart::Thumb ? ScrollBarPart::None : pressed,
              &large, scale);
  } else if (auto* panel = dynamic_cast<TPanel*>(&control)) {
    DrawPanel(target, *panel, rect, font, &large, scale);
  } else if (auto* image = dynamic_cast<TImage*>(&control)) {
    DrawImage(target, *image, rect, scale);
  } else if (auto* label = dynamic_cast<TLabel*>(&control)) {
    FillRect(target, Scaled(rect, scale), label->Color());
    // As large as its text: the caption is not cut at the label's designed size.
    const SDL_Rect within = Scaled(shown.within, scale);
    SDL_SetClipRect(target, &within);
    const AccessCaption caption = ParseAccessCaption(label->Caption);
    if (label->Enabled) {
      TextRenderer::DrawCaption(target, font, caption, rect.x * scale, rect.y * scale, text, &large,
                                scale);
    } else {
      DrawEngravedCaption(target, font, caption, rect.x * scale, rect.y * scale, &large, scale);
    }
  }
}

// ---- mouse

void ControlLayer::MouseDown(int x, int y) {
  // Kept for Repeat, which runs without a mouse event of its own.
  mouse_ = SDL_Point{x, y};
  const Shown hit = At(x, y);
  // A disabled control still takes the hit: the press does not fall through to what lies beneath.
  if (!hit.control || !hit.control->Enabled) return;
  if (auto* windowed = dynamic_cast<TWinControl*>(hit.control); TakesFocus(*hit.control)) {
    focused_ = windowed;
  }
  if (auto* button = dynamic_cast<TButton*>(hit.control)) {
    pressed_button_ = button;
    pressed_over_ = true;
    return;
  }
  auto* edit = dynamic_cast<TRichEdit*>(hit.control);
  if (!edit) return;
  RichEditView& view = ViewOf(*edit, hit.rect);
  const ScrollBarPart part = view.PartAt(x, y);
  if (part == ScrollBarPart::None) return;
  held_edit_ = edit;
  held_part_ = part;
  if (part == ScrollBarPart::Thumb) {
    // Remembers where the thumb was gripped, so that it does not jump to the mouse: with its top
    // at 40 and a press at 46 the offset is 6, and a move to 60 asks for a top of 54.
    drag_offset_ = y - view.ThumbTop();
    return;
  }
  // The first step comes at once with the press. It reads held_part_, which must be set by now.
  StepHeldPart(view, *edit);
  repeat_due_ = SDL_GetTicks() + kRepeatDelayMs;
  // A timer left from an earlier press without a release has to go first; overwriting its id would
  // leave it running with no way to remove it.
  StopRepeat();
  // The timer does not scroll. SDL calls it on a thread of its own, so the controls are touched
  // only in Repeat, which checks repeat_due_ itself.
  repeat_timer_ = SDL_AddTimer(kRepeatIntervalMs, &WakeLoopEvery, nullptr);
}

bool ControlLayer::MouseMove(int x, int y) {
  mouse_ = SDL_Point{x, y};
  if (pressed_button_) {
    const Shown button = Find(pressed_button_);
    // A pressed button that has since been hidden or removed counts as not under the mouse.
    const bool over = button.control && Contains(button.visible, x, y);
    if (over == pressed_over_) return false;
    pressed_over_ = over;
    return true;
  }
  if (held_part_ == ScrollBarPart::Thumb) {
    const Shown edit = Find(held_edit_);
    if (!edit.control) return false;
    RichEditView& view = ViewOf(*held_edit_, edit.rect);
    // At either end of the text a drag may leave the top line as it was, and then no new drawing
    // is asked for.
    const int before = held_edit_->TopLine;
    view.DragThumbTo(*held_edit_, y - drag_offset_);
    return held_edit_->TopLine != before;
  }
  return false;
}

TButton* ControlLayer::MouseUp(int x, int y) {
  // Taken before Release clears it. Nothing is clicked if no button was pressed, the button no
  // longer shows, or the mouse came up elsewhere.
  TButton* button = pressed_button_;
  Release();
  const Shown shown = Find(button);
  return shown.control && Contains(shown.visible, x, y) ? button : nullptr;
}

void ControlLayer::Release() {
  StopRepeat();
  pressed_button_ = nullptr;
  pressed_over_ = false;
  held_edit_ = nullptr;
  held_part_ = ScrollBarPart::None;
}

void ControlLayer::Wheel(int x, int y, int lines) {
  Shown target = At(x, y);
  // The rich edit under the mouse goes first, else the focused one; with neither, Find gets null
  // and nothing scrolls.
  if (!dynamic_cast<TRichEdit*>(target.control)) target = Find(dynamic_cast<TRichEdit*>(Focused()));
  auto* edit = dynamic_cast<TRichEdit*>(target.control);
  if (edit) ViewOf(*edit, target.rect).ScrollBy(*edit, lines * kWheelLines);
}

// Moves the edit by one step of the held part, for the first press as well as the repeats. The
// thumb has no step, as it follows the mouse in MouseMove.
void ControlLayer::StepHeldPart(RichEditView& view, TRichEdit& edit) {
  switch (held_part_) {
    case ScrollBarPart::UpArrow:
      view.ScrollBy(edit, -1);
      break;
    case ScrollBarPart::DownArrow:
      view.ScrollBy(edit, 1);
      break;
    case ScrollBarPart::PageUp:
      view.ScrollBy(edit, -view.Page());
      break;
    case ScrollBarPart::PageDown:
      view.ScrollBy(edit, view.Page());
      break;
    case ScrollBarPart::Thumb:
    case ScrollBarPart::None:
      break;
  }
}

// An arrow repeats while the mouse stays on it; the track while the mouse stays on the same side
// of the thumb, so that the thumb stops under the mouse.
bool ControlLayer::Repeat() {
  if (held_part_ == ScrollBarPart::None || held_part_ == ScrollBarPart::Thumb) return false;
  const Shown edit = Find(held_edit_);
  if (!edit.control) {
    Release();
    return false;
  }
  const Uint32 now = SDL_GetTicks();
  // SDL_TICKS_PASSED compares by difference, so it still holds when the 32-bit tick count wraps
  // round.
  if (!SDL_TICKS_PASSED(now, repeat_due_)) return false;
  // Counted from now and not from the missed time, so a loop that was held up makes one step
  // instead of catching up in a burst. Pressed at 1000, a part repeats from 1400 and then no
  // sooner than 50 ms after each repeat.
  repeat_due_ = now + kRepeatIntervalMs;
  RichEditView& view = ViewOf(*held_edit_, edit.rect);
  // Off the held part the scrolling only pauses: the timer runs on, and it resumes when the mouse
  // is back on that part.
  if (view.PartAt(mouse_.x, mouse_.y) != held_part_) return false;
  const int before = held_edit_->TopLine;
  StepHeldPart(view, *held_edit_);
  return held_edit_->TopLine != before;
}

void ControlLayer::StopRepeat() {
  // An id of 0 means no timer, which is also what SDL_AddTimer returns when it fails, so calling
  // this again does no harm.
  if (repeat_timer_) SDL_RemoveTimer(repeat_timer_);
  repeat_timer_ = 0;
}

// ---- keys

TButton* ControlLayer::KeyDown(SDL_Keycode key, bool shift, bool repeat) {
  TWinControl* focused = Focused();
  if (key == SDLK_TAB) {
    const std::vector<TWinControl*> order = TabOrder();
    if (order.empty()) return nullptr;
    const auto at = std::find(order.begin(), order.end(), focused) - order.begin();
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    // Going back adds count - 1 instead of subtracting 1, which keeps the remainder from being
    // negative: of three controls, Shift+Tab from 0 gives 2 % 3 = 2, and Tab from 2 gives 3 % 3 =
    // 0.
    focused_ = order[static_cast<std::size_t>((at + (shift ? count - 1 : 1)) % count)];
    return nullptr;
  }
  // Key repeats are ignored here and for Space, so holding the key down does not click again and
  // again.
  if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && !repeat) return RingButton();
  // Null when a rich edit has the focus: unlike Enter, Space does not fall back to the default
  // button.
  if (key == SDLK_SPACE && !repeat) return dynamic_cast<TButton*>(focused);

  auto* edit = dynamic_cast<TRichEdit*>(focused);
  if (!edit) return nullptr;
  const Shown shown = Find(edit);
  if (!shown.control) return nullptr;
  // Lays the view out first, as Page and LastTop below are asked of it.
  RichEditView& view = ViewOf(*edit, shown.rect);
  switch (key) {
    case SDLK_UP:
      view.ScrollBy(*edit, -1);
      break;
    case SDLK_DOWN:
      view.ScrollBy(*edit, 1);
      break;
    case SDLK_PAGEUP:
      view.ScrollBy(*edit, -view.Page());
      break;
    case SDLK_PAGEDOWN:
      view.ScrollBy(*edit, view.Page());
      break;
    case SDLK_HOME:
      view.ScrollBy(*edit, -edit->TopLine);
      break;
    case SDLK_END:
      view.ScrollBy(*edit, view.LastTop() - edit->TopLine);
      break;
    default:
      break;
  }
  return nullptr;
}
