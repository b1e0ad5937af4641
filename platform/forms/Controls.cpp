/*
 * Links controls into a parent tree, separate from ownership, and finds a control's form,
 * position, colour and font by walking up it. SetParent changes both ends of a link together, so
 * the destructors go through it as well. Messages sent to a window run its replaceable WindowProc,
 * which leads to the virtual DefaultWndProc until another procedure is installed.
 */
#include "platform/forms/Controls.h"

#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/services/Presentation.h"

void TCanvas::TextOut(int x, int y, const std::string& text) {
  TForm* form = owner_.ParentForm();
  if (!form) return;
  const TRect r = owner_.RectInForm();
  ThePresentation().TextOut(*form, r.Left + x, r.Top + y, text, Font, Brush.Color);
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  // The parent's list holds a bare pointer, so the control must leave it before it dies.
  SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  if (parent_) {
    auto& list = parent_->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  parent_ = parent;
  if (parent_) parent_->controls_.push_back(this);
}

TColor TControl::Color() const {
  if (ParentColor && parent_) return parent_->Color();
  return color_;
}

void TControl::SetColor(TColor color) {
  color_ = color;
  // Without this, Color would go on answering with the parent's colour.
  ParentColor = false;
}

TForm* TControl::ParentForm() {
  TControl* c = this;
  while (c) {
    if (TForm* form = c->AsForm()) return form;
    c = c->parent_;
  }
  return nullptr;
}

TRect TControl::RectInForm() const {
  int x = 0;
  int y = 0;
  // The walk stops before the form, whose own Left and Top do not count: a control at (10, 5) in a
  // panel at (20, 30) gives (30, 35), and a form itself gives (0, 0).
  for (const TControl* c = this; c && !c->AsForm(); c = c->parent_) {
    x += c->Left;
    y += c->Top;
  }
  return TRect{x, y, x + Width, y + Height};
}

const TFont& TControl::EffectiveFont() const {
  if (ParentFont && parent_) return parent_->EffectiveFont();
  return Font;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
  // This captures the control itself and ignores the window passed in, so a saved copy must not be
  // called once the control is gone.
  WindowProc = [this](HWND, unsigned msg, std::uintptr_t w, std::intptr_t l) {
    return DefaultWndProc(msg, w, l);
  };
}

TWinControl::~TWinControl() {
  // Children that outlive their parent (owned elsewhere) are detached.
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
}

std::intptr_t TWinControl::DefaultWndProc(unsigned, std::uintptr_t, std::intptr_t) {
  return 0;
}

WNDPROC SetWindowProc(HWND window, WNDPROC proc) {
  // The caller now holds the only copy and must keep it to pass messages on through
  // CallWindowProc.
  WNDPROC old = std::move(window->WindowProc);
  window->WindowProc = std::move(proc);
  return old;
}

std::intptr_t CallWindowProc(const WNDPROC& proc, HWND window, unsigned msg, std::uintptr_t wparam,
                             std::intptr_t lparam) {
  return proc ? proc(window, msg, wparam, lparam) : 0;
}

std::intptr_t SendMessage(HWND window, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
  // A copy: the procedure may replace itself while it runs.
  const WNDPROC proc = window->WindowProc;
  return CallWindowProc(proc, window, msg, wparam, lparam);
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), canvas_(*this) {}
