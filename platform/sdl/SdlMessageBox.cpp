/*
 * Builds a modal message box, draws it and turns its input into a result. The constructor splits
 * the text, makes the buttons and lays both out in designed pixels before it takes a window of the
 * scaled size. Input then changes the focus, the pressed button or the result and marks the box
 * for painting, which Idle does once the waiting events are handled. The modal loop runs until the
 * result is no longer mrNone. Mouse points must arrive in designed pixels, since the button
 * rectangles are unscaled.
 */
#include "platform/sdl/SdlMessageBox.h"

#include <algorithm>
#include <cctype>

#include "platform/sdl/SdlDraw.h"
#include "platform/sdl/SdlWidgets.h"
#include "platform/text/Language.h"

namespace {
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kMinimumWidth = 160;
}  // namespace

// A lone CR or LF stays inside its line, and an empty line is kept: "a", CR LF, CR LF, "b" gives
// three lines. An empty text gives one empty line.
std::vector<std::string> SplitMessageLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(text.substr(start, at - start));
  }
  // A text ending in CR LF has no further line.
  if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
  return lines;
}
MessageBoxLayout LayOutMessageBox(const std::vector<std::string>& lines, int button_count,
                                  const TextFace& font) {
  MessageBoxLayout layout;
  layout.line_height = font ? font.LineSkip() : 14;
  int text_width = 0;
  for (const std::string& line : lines) text_width = std::max(text_width, font.Width(line));
  const int text_height = layout.line_height * static_cast<int>(lines.size());
  const int content_height = std::max(kIconSize, text_height);
  layout.text_origin = SDL_Point{kMargin + kIconSize + kMargin,
                                 kMargin + std::max(0, (kIconSize - text_height) / 2)};
  const int row_width = button_count * kButtonWidth + (button_count - 1) * kButtonGap;
  layout.width = std::max(
      {kMinimumWidth, layout.text_origin.x + text_width + kMargin, row_width + 2 * kMargin});
  const int row_top = kMargin + content_height + 16;
  layout.height = row_top + kButtonHeight + kMargin;
  int x = (layout.width - row_width) / 2;
  for (int i = 0; i < button_count; ++i) {
    layout.buttons.push_back(SDL_Rect{x, row_top, kButtonWidth, kButtonHeight});
    x += kButtonWidth + kButtonGap;
  }
  return layout;
}

// The order of the tests decides: with Yes, No and Cancel together the answer is No. It needs no
// box, so a caller can answer without opening a window.
int CancelResultFor(TMsgDlgButtons buttons) {
  if (buttons & mbNo) return mrNo;
  if (buttons & mbCancel) return mrCancel;
  return (buttons & mbYes) ? mrYes : mrOk;
}

MessageBoxWindow::MessageBoxWindow(const std::string& text, const std::string& caption,
                                   TMsgDlgType type, TMsgDlgButtons buttons,
                                   TextRenderer& text_renderer, SDL_Window* owner, int scale,
                                   BoxWindows& windows)
    : text_(text_renderer),
      type_(type),
      lines_(SplitMessageLines(text)),
      scale_(std::max(1, scale)),
      windows_(windows) {
  auto add = [&](const char* label, int result) {
    AccessCaption parsed = ParseAccessCaption(label);
    char key = 0;
    if (parsed.mark_begin != std::string::npos) {
      // Kept in upper case because HandleInput raises the typed letter before comparing.
      key = static_cast<char>(
          std::toupper(static_cast<unsigned char>(parsed.text[parsed.mark_begin])));
    }
    buttons_.push_back(Button{std::move(parsed), result, key, SDL_Rect{}});
  };
  if (buttons & mbYes) add(Tr("はい(&Y)"), mrYes);
  if (buttons & mbNo) add(Tr("いいえ(&N)"), mrNo);
  // Tested before Cancel is added, so a box asked for Cancel alone shows OK as well. It also
  // guarantees at least one button, on which the initial focus and the modulo in HandleInput rely.
  if (buttons & mbOK || buttons_.empty()) add("OK", mrOk);
  if (buttons & mbCancel) add(Tr("キャンセル"), mrCancel);
  cancel_result_ = CancelResultFor(buttons);

  layout_ = LayOutMessageBox(lines_, static_cast<int>(buttons_.size()), text_.UiFont());
  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i].rect = layout_.buttons[i];
  window_ = windows_.Take(caption, layout_.width * scale_, layout_.height * scale_);
  if (!window_) return;
  renderer_.reset(SDL_CreateRenderer(window_, -1, 0));
  // When neither renderer can be created, Valid() stays false and the caller reports the text on
  // stderr instead.
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) return;
  if (owner && !(SDL_GetWindowFlags(owner) & SDL_WINDOW_HIDDEN)) {
    SDL_SetWindowModalFor(window_, owner);
  }
  SDL_ShowWindow(window_);
  Draw();
}

MessageBoxWindow::~MessageBoxWindow() {
  // SDL allows a window only one renderer, so it must go before the window is given back for
  // another use. Left to the member's own destructor, it would go only after Give.
  renderer_.reset();
  if (window_) windows_.Give(window_);
}

void MessageBoxWindow::DrawIcon(SDL_Surface* target, int x, int y) {
  // Designed lengths, drawn at the box's scale.
  const float k = static_cast<float>(scale_);
  const float dcx = static_cast<float>(x) + kIconSize / 2.0f;
  const float dcy = static_cast<float>(y) + kIconSize / 2.0f;
  const float cx = dcx * k;
  const float cy = dcy * k;
  auto glyph = [&](const char* text, TColor colour) {
    const TextFace font = text_.Font("ＭＳ Ｐゴシック", 24, true);
    const TextFace large = text_.Font("ＭＳ Ｐゴシック", 24 * scale_, true);
    // Centred with the small font's measures in designed pixels and multiplied afterwards, so the
    // glyph keeps its place in the disc at every scale.
    font.Draw(target, text, (static_cast<int>(dcx) - font.Width(text) / 2) * scale_,
              (static_cast<int>(dcy) - font.Height() / 2) * scale_, colour, &large, scale_);
  };
  switch (type_) {
    case TMsgDlgType::mtWarning: {
      const float left = static_cast<float>(x) * k;
      const float top = static_cast<float>(y) * k;
      // The smaller yellow triangle drawn over the black one leaves a black outline; a stroke and
      // a disc then form the exclamation mark.
      FillTriangle(target, {cx, top + 1 * k}, {left + 31.5f * k, top + 29 * k},
                   {left + 0.5f * k, top + 29 * k}, clBlack);
      FillTriangle(target, {cx, top + 4.5f * k}, {left + 28.5f * k, top + 27.5f * k},
                   {left + 3.5f * k, top + 27.5f * k}, RGBColor(255, 255, 0));
      Stroke(target, {cx, top + 11 * k}, {cx, top + 19.5f * k}, 3.5f * k, clBlack);
      FillDisc(target, cx, top + 24 * k, 2 * k, clBlack);
      break;
    }
    case TMsgDlgType::mtError:
      // Radius 15.5 under radius 14.5 leaves a dark rim one designed pixel wide.
      FillDisc(target, cx, cy, 15.5f * k, RGBColor(128, 0, 0));
      FillDisc(target, cx, cy, 14.5f * k, RGBColor(255, 0, 0));
      Stroke(target, {cx - 6 * k, cy - 6 * k}, {cx + 6 * k, cy + 6 * k}, 3.5f * k, clWhite);
      Stroke(target, {cx + 6 * k, cy - 6 * k}, {cx - 6 * k, cy + 6 * k}, 3.5f * k, clWhite);
      break;
    case TMsgDlgType::mtConfirmation:
    case TMsgDlgType::mtInformation:
      FillDisc(target, cx, cy, 15.5f * k, clGray);
      FillDisc(target, cx, cy, 14.5f * k, clWhite);
      glyph(type_ == TMsgDlgType::mtConfirmation ? "?" : "i", RGBColor(0, 0, 255));
      break;
  }
}

void MessageBoxWindow::Draw() {
  // Cleared before anything can fail: without a surface or texture, Idle tries again only after
  // another event asks for painting.
  needs_paint_ = false;
  // Drawn at the scale, its text sharp at that size.
  const int width = layout_.width * scale_;
  const int height = layout_.height * scale_;
  SurfaceHandle surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return;
  FillRect(surface.get(), SDL_Rect{0, 0, width, height}, clBtnFace);
  DrawIcon(surface.get(), kMargin, kMargin);
  const TextFace font = text_.UiFont();
  const TextFace large = text_.UiFont(scale_);
  int y = layout_.text_origin.y;
  for (const std::string& line : lines_) {
    // The line is not parsed for an access mark, so an ampersand in the message is shown as it is.
    TextRenderer::DrawCaption(surface.get(), font, AccessCaption{line},
                              layout_.text_origin.x * scale_, y * scale_, clWindowText, &large,
                              scale_);
    y += layout_.line_height;
  }
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const int index = static_cast<int>(i);
    // The focused button is the one Enter takes.
    const bool focused = index == focused_;
    DrawPushButton(surface.get(), buttons_[i].rect, font, buttons_[i].caption, clWindowText,
                   PushButtonLook{focused, focused, index == pressed_, true}, &large, scale_);
  }
  TextureHandle texture(SDL_CreateTextureFromSurface(renderer_.get(), surface.get()));
  if (!texture) return;
  // Without rectangles the picture covers the whole window, whatever size that has now.
  SDL_RenderCopy(renderer_.get(), texture.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_.get());
}

int MessageBoxWindow::ButtonAt(int x, int y) const {
  const SDL_Point point{x, y};
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (SDL_PointInRect(&point, &buttons_[i].rect)) return static_cast<int>(i);
  }
  return -1;
}

void MessageBoxWindow::HandleInput(const SDL_Event& event) {
  const int count = static_cast<int>(buttons_.size());
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) result_ = cancel_result_;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        // A press beside the buttons gives -1, so its release does nothing. A press on one moves
        // the focus there at once, and it stays even if the button is then let go elsewhere.
        pressed_ = ButtonAt(event.button.x, event.button.y);
        if (pressed_ >= 0) focused_ = pressed_;
        needs_paint_ = true;
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && pressed_ >= 0) {
        // Only a release over the button first pressed chooses it; dragging off before letting go
        // cancels the click.
        if (ButtonAt(event.button.x, event.button.y) == pressed_) {
          result_ = buttons_[static_cast<std::size_t>(pressed_)].result;
        }
        pressed_ = -1;
        needs_paint_ = true;
      }
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE) {
        result_ = buttons_[static_cast<std::size_t>(focused_)].result;
      } else if (key == SDLK_ESCAPE) {
        result_ = cancel_result_;
      } else if (key == SDLK_TAB || key == SDLK_RIGHT || key == SDLK_DOWN) {
        const bool back = key == SDLK_TAB && (event.key.keysym.mod & KMOD_SHIFT);
        // Going back adds count - 1 rather than subtracting 1, so the index never turns negative:
        // with three buttons, back from 0 gives (0 + 2) % 3 = 2.
        focused_ = (focused_ + (back ? count - 1 : 1)) % count;
        needs_paint_ = true;
      } else if (key == SDLK_LEFT || key == SDLK_UP) {
        focused_ = (focused_ + count - 1) % count;
        needs_paint_ = true;
      } else if (key > 0 && key < 128) {
        // SDL reports letter keys by their lower-case codes. A button without an access letter
        // holds 0, which no key in this range can match.
        const char letter = static_cast<char>(std::toupper(static_cast<int>(key)));
        for (const Button& button : buttons_) {
          if (button.key == letter) result_ = button.result;
        }
      }
      break;
    }
    default:
      break;
  }
}

void MessageBoxWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    needs_paint_ = true;
  }
}

void MessageBoxWindow::Idle() {
  // Draw uses the renderer without testing it, so Valid() must hold first.
  if (needs_paint_ && Valid()) Draw();
}
