// The controls of a form's window as the layer draws and operates them: labels, push buttons,
// images, panels and read-only rich edits. They are drawn in the order they were added, parents
// before children, each within its parent; custom controls such as the game window show
// themselves through the frames they present.
//
// Mouse: a push button looks pressed while the left button, gone down on it, is held over it, and
// is clicked when the button comes up there. A rich edit scrolls with the wheel and its scroll
// bar: the arrows move a line, the track a page (both repeat while held), the thumb is dragged.
// Keys: Tab and Shift+Tab move the focus through the buttons and rich edits in tab order; Enter
// clicks the focused button, else the default one; Space clicks the focused button; Up, Down,
// Page Up, Page Down, Home and End scroll the focused rich edit.
#pragma once

#include <map>
#include <vector>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/sdl/SdlRichEdit.h"
#include "platform/sdl/SdlText.h"

class ControlLayer {
 public:
  ControlLayer(TForm& form, TextRenderer& text) : form_(form), text_(text) {}
  ~ControlLayer();
  ControlLayer(const ControlLayer&) = delete;
  ControlLayer& operator=(const ControlLayer&) = delete;

  // The size of the form's client area the controls lie in.
  void SetClientSize(int width, int height) { client_ = SDL_Rect{0, 0, width, height}; }
  // The form shows a control the layer draws.
  bool Shows() const;
  // Draws the controls onto a target of the form's client size, clear where there is none.
  // At a scale above 1 the target is that many times the client size and text is drawn sharp.
  void Draw(SDL_Surface* target, int scale = 1);

  // Input, in client coordinates. The button returned is to be clicked by the caller, last: its
  // handler may end the window.
  void MouseDown(int x, int y);
  // True when the look changed.
  bool MouseMove(int x, int y);
  TButton* MouseUp(int x, int y);
  // lines > 0 scrolls down.
  void Wheel(int x, int y, int lines);
  TButton* KeyDown(SDL_Keycode key, bool shift, bool repeat);
  // The mouse went elsewhere (the window lost the focus): nothing stays held.
  void Release();
  // Repeats a scroll bar arrow or track held down; true when it scrolled.
  bool Repeat();

 private:
  // A control as shown: its rectangle, the part of it not cut off by its parents, and the part
  // of its parent that is shown.
  struct Shown {
    TControl* control = nullptr;
    SDL_Rect rect{};
    SDL_Rect visible{};
    SDL_Rect within{};
  };
  std::vector<Shown> ShownControls() const;
  void CollectShown(const TWinControl& parent, const SDL_Rect& clip, std::vector<Shown>& out) const;
  // The topmost control at the point, or an empty Shown.
  Shown At(int x, int y) const;
  // The control as shown now, or an empty Shown when it is gone or hidden.
  Shown Find(const TControl* control) const;
  std::vector<TWinControl*> TabOrder() const;
  void CollectTabOrder(const TWinControl& parent, std::vector<TWinControl*>& out) const;
  TWinControl* Focused();
  TButton* DefaultButton() const;
  TButton* RingButton();
  TextFace FontOf(const TControl& control, int scale = 1);
  RichEditView& ViewOf(TRichEdit& edit, const SDL_Rect& rect);
  void StepHeldPart(RichEditView& view, TRichEdit& edit);
  void StopRepeat();

  void DrawControl(SDL_Surface* target, const Shown& shown, int scale);

  TForm& form_;
  TextRenderer& text_;
  SDL_Rect client_{};
  std::map<const TRichEdit*, RichEditView> views_;
  TWinControl* focused_ = nullptr;
  TButton* pressed_button_ = nullptr;
  bool pressed_over_ = false;
  TRichEdit* held_edit_ = nullptr;
  ScrollBarPart held_part_ = ScrollBarPart::None;
  int drag_offset_ = 0;  // from the thumb's top to where it was taken
  SDL_Point mouse_{};
  Uint32 repeat_due_ = 0;
  SDL_TimerID repeat_timer_ = 0;
};
