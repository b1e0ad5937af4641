// The message box: a small modal window of its own, drawn in the Japanese UI font in the classic
// grey look: the type's icon, the text as given (lines split at CR LF) and a row of buttons.
// Enter takes the focused button (the first at the start), Tab and the arrows move the focus,
// a button's access letter takes it, Escape and the close box give the box's cancel answer.
#pragma once

#include <string>
#include <vector>

#include "platform/sdl/SdlBoxWindows.h"
#include "platform/sdl/SdlEventTarget.h"
#include "platform/sdl/SdlText.h"
#include "platform/services/Windows.h"

// What a box with these buttons answers when it is closed without a choice: No, else Cancel,
// else its first button.
int CancelResultFor(TMsgDlgButtons buttons);

// The text's lines, split at CR LF.
std::vector<std::string> SplitMessageLines(const std::string& text);

// Where a box's pieces stand, in designed pixels: the box as wide as its widest line needs (at
// least as wide as its button row and a minimum), the text right of the icon, the buttons
// centred in a row below.
struct MessageBoxLayout {
  int width = 0;
  int height = 0;
  SDL_Point text_origin{};
  int line_height = 0;
  std::vector<SDL_Rect> buttons;
};
MessageBoxLayout LayOutMessageBox(const std::vector<std::string>& lines, int button_count,
                                  const TextFace& font);

class MessageBoxWindow final : public EventTarget {
 public:
  // Shows the box over the owner (may be null), scale times its designed size, in a window of
  // `windows`, to which it gives the window back when it goes; check Valid().
  MessageBoxWindow(const std::string& text, const std::string& caption, TMsgDlgType type,
                   TMsgDlgButtons buttons, TextRenderer& text_renderer, SDL_Window* owner,
                   int scale, BoxWindows& windows);
  ~MessageBoxWindow() override;
  MessageBoxWindow(const MessageBoxWindow&) = delete;
  MessageBoxWindow& operator=(const MessageBoxWindow&) = delete;

  bool Valid() const { return window_ && renderer_; }
  // The modal result of the button chosen, mrNone while open.
  int Result() const { return result_; }
  // The answer of Escape: No, else Cancel, else OK.
  int CancelResult() const { return cancel_result_; }

  SDL_Window* Window() const override { return window_; }
  void HandleInput(const SDL_Event& event) override;
  void HandleWindowEvent(const SDL_WindowEvent& event) override;
  void Idle() override;

 private:
  struct Button {
    AccessCaption caption;
    int result;
    char key;  // the access letter, or 0
    SDL_Rect rect;
  };

  void Draw();
  // The icon's corner at the designed point (x, y).
  void DrawIcon(SDL_Surface* target, int x, int y);
  int ButtonAt(int x, int y) const;

  TextRenderer& text_;
  TMsgDlgType type_;
  std::vector<std::string> lines_;
  int scale_ = 1;  // the window scale it is drawn at; the layout is in designed pixels
  std::vector<Button> buttons_;
  int cancel_result_ = mrOk;
  int result_ = mrNone;
  int focused_ = 0;
  int pressed_ = -1;
  bool needs_paint_ = true;
  MessageBoxLayout layout_;
  BoxWindows& windows_;
  SDL_Window* window_ = nullptr;
  RendererHandle renderer_;
};
