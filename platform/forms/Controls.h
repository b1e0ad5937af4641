// Controls: rectangles inside a form with a colour, a font and a caption; windowed controls that
// hold other controls and receive window messages; custom controls with a canvas of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Classes.h"
#include "platform/services/Types.h"

class TForm;
class TWinControl;

enum class TFontCharset { ANSI, ShiftJIS };

struct TFont {
  // The requested family. A Japanese family such as "ＭＳ Ｐゴシック" is resolved by the
  // backend to an installed proportional Gothic that covers Japanese.
  std::string Name = "ＭＳ Ｐゴシック";
  TFontCharset Charset = TFontCharset::ShiftJIS;
  int Height = -12;  // negative: character height in pixels
  bool Bold = false;
  TColor Color = clWindowText;
  int PixelSize() const { return Height < 0 ? -Height : Height; }
};

struct TBrush {
  TColor Color = clWhite;
};

class TCanvas {
 public:
  explicit TCanvas(TWinControl& owner) : owner_(owner) {}
  TFont Font;
  TBrush Brush;
  // Writes text at (x, y) of the owner's client area, on a box of the brush colour.
  void TextOut(int x, int y, const std::string& text);

 private:
  TWinControl& owner_;
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Visible = true;
  bool Enabled = true;
  std::string Caption;
  TFont Font;
  bool ParentFont = true;
  TAlign Align = TAlign::alNone;

  void SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
  }

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);

  // The control's own colour, or its parent's while ParentColor is on.
  TColor Color() const;
  void SetColor(TColor color);
  bool ParentColor = false;

  // The form the control lies on (itself for a form), or nullptr.
  TForm* ParentForm();
  // The control's rectangle in its form's client coordinates.
  TRect RectInForm() const;
  // The font in effect: the parent's while ParentFont is on.
  const TFont& EffectiveFont() const;

 private:
  TWinControl* parent_ = nullptr;
  TColor color_ = clBtnFace;
};

// A window message as it passes through a window procedure.
constexpr unsigned WM_DESTROY = 0x0002;
constexpr unsigned WM_SIZE = 0x0005;
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_CLOSE = 0x0010;

using HWND = TWinControl*;
using WNDPROC = std::function<std::intptr_t(HWND, unsigned, std::uintptr_t, std::intptr_t)>;

// A message as an object-side window procedure sees it; Result goes back to the sender.
struct TMessage {
  unsigned Msg = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  const std::vector<TControl*>& Controls() const { return controls_; }
  // Position in the order in which Tab moves the keyboard focus through a form's controls.
  int TabOrder = 0;

  // The control's window; forms create theirs on first need.
  virtual HWND Handle() { return this; }
  virtual bool HandleAllocated() const { return true; }

  // The procedure every message to this window goes through; replaceable.
  WNDPROC WindowProc;
  // What the window does with a message when nobody replaced its procedure.
  virtual std::intptr_t DefaultWndProc(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);

 private:
  friend class TControl;
  std::vector<TControl*> controls_;
};

// Replaces the window procedure and returns the one that was installed.
WNDPROC SetWindowProc(HWND window, WNDPROC proc);
std::intptr_t CallWindowProc(const WNDPROC& proc, HWND window, unsigned msg, std::uintptr_t wparam,
                             std::intptr_t lparam);
std::intptr_t SendMessage(HWND window, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  TCanvas* Canvas() { return &canvas_; }

 private:
  TCanvas canvas_;
};
