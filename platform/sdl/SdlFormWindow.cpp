/*
 * Keeps one form and its SDL window in step in both directions. Invalidate compares the form's
 * caption, designed size, menu and state with what the window was last given and applies only the
 * differences; HandleWindowEvent carries states the window manager chose back to the form.
 * HandleInput passes mouse and keys to the menu bar or the controls, taking the menu strip's
 * height off positions meant for the controls. Changes that can wait set needs_paint_ or
 * menu_dirty_ for the Update in Idle, while Compose draws at once, above all before a click
 * handler that may block.
 */
#include "platform/sdl/SdlFormWindow.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/present/ScreenFit.h"
#include "platform/present/WindowScale.h"
#include "platform/sdl/SdlIcon.h"
#include "platform/sdl/SdlWindowFrame.h"

namespace {
// Only layouts of 8 bits per channel in 32-bit pixels can take the frame palette's table.
constexpr Uint32 kTrueColourFormats[] = {SDL_PIXELFORMAT_RGB888,   SDL_PIXELFORMAT_BGR888,
                                         SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
                                         SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_BGRA8888,
                                         SDL_PIXELFORMAT_RGBX8888, SDL_PIXELFORMAT_BGRX8888};

bool IsTrueColour(Uint32 format) {
  return std::find(std::begin(kTrueColourFormats), std::end(kTrueColourFormats), format) !=
         std::end(kTrueColourFormats);
}

// The window's own pixel format when the renderer takes it (no conversion on presentation),
// else the first true-colour format the renderer offers.
Uint32 ChooseTextureFormat(SDL_Window* window, SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const Uint32* offered = info.texture_formats;
  const Uint32* offered_end = offered + info.num_texture_formats;
  const Uint32 native = SDL_GetWindowPixelFormat(window);
  if (IsTrueColour(native) && std::find(offered, offered_end, native) != offered_end) return native;
  for (const Uint32* f = offered; f != offered_end; ++f) {
    if (IsTrueColour(*f)) return *f;
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

PixelLayout LayoutOf(Uint32 format) {
  SDL_PixelFormat* f = SDL_AllocFormat(format);
  if (!f) return PixelLayout{};
  const PixelLayout layout{f->Rshift, f->Gshift, f->Bshift, f->Amask};
  SDL_FreeFormat(f);
  return layout;
}

// The client size counts when it is set, else the form's outer size. The result is at least 1, so
// that the window and canvas made from it are never empty: a form with both at 0 gets 1.
int DesignedClientWidth(const TForm& form) {
  return std::max(1, form.ClientWidth > 0 ? form.ClientWidth : form.Width);
}
int DesignedClientHeight(const TForm& form) {
  return std::max(1, form.ClientHeight > 0 ? form.ClientHeight : form.Height);
}

// The form's own icon, else the program's: that of the main form.
const TIcon& IconOf(const TForm& form) {
  const TForm* main = Application ? Application->MainForm() : nullptr;
  return form.Icon.Empty() && main ? main->Icon : form.Icon;
}
}  // namespace

FormWindow::FormWindow(TForm& form, TextRenderer& text, int scale, FramePath frame_path)
    : form_(form),
      text_(text),
      scale_(std::max(1, scale)),
      window_scale_(scale_),
      controls_(form, text) {
  // These three record what the window was given; Invalidate measures later changes of the form
  // against them.
  client_width_ = DesignedClientWidth(form);
  client_height_ = DesignedClientHeight(form);
  menu_height_ = MenuHeight();
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (form.BorderStyle == TBorderStyle::bsSizeable) flags |= SDL_WINDOW_RESIZABLE;
  window_.reset(SDL_CreateWindow(form.Caption.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                 SDL_WINDOWPOS_UNDEFINED, client_width_ * scale_,
                                 (client_height_ + menu_height_) * scale_, flags));
  if (!window_) FailWithSdlError("cannot create a window");
  ApplyFrameHints(window_.get(), FrameHintsOf(form), false);
  caption_shown_ = form.Caption;
  if (frame_path == FramePath::Renderer) {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) {
      renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) FailWithSdlError("cannot draw into a window");
    texture_format_ = ChooseTextureFormat(window_.get(), renderer_.get());
  } else {
    const Uint32 native = SDL_GetWindowPixelFormat(window_.get());
    // The window's own format needs no conversion into its framebuffer; one that IsTrueColour
    // refuses is replaced by RGB888.
    texture_format_ = IsTrueColour(native) ? native : Uint32{SDL_PIXELFORMAT_RGB888};
  }
  layout_ = LayoutOf(texture_format_);
  ResizeCanvas(client_width_, client_height_);
  // Added last, as the watch may be called from then on, by whichever thread queues an event, and
  // it is handed this object's address. That address must therefore stay the same for the object's
  // life.
  SDL_AddEventWatch(&FormWindow::WatchWindowEvents, this);
}

MenuBar& FormWindow::LaidOutMenuBar() {
  // Without a menu nothing is laid out but the flag is still set; Invalidate clears it when the
  // menu's look changes.
  if (!menu_laid_out_ && form_.Menu) menu_bar_.Layout(*form_.Menu, text_.UiFont());
  menu_laid_out_ = true;
  return menu_bar_;
}

FormWindow::~FormWindow() {
  // Removed before the members go, so that no event reaches a half destroyed object. The textures
  // are declared after renderer_ and window_ and so are released before them.
  SDL_DelEventWatch(&FormWindow::WatchWindowEvents, this);
  if (first_state_timer_) SDL_RemoveTimer(first_state_timer_);
}

SDL_Rect FormWindow::ClientRect() const {
  SDL_Rect r{};
  SDL_GetWindowPosition(window_.get(), &r.x, &r.y);
  SDL_GetWindowSize(window_.get(), &r.w, &r.h);
  return r;
}

// Only the size is divided; the corner stays a screen position. At scale 2, (100, 50, 1280, 960)
// becomes (100, 50, 640, 480).
SDL_Rect FormWindow::DesignedOf(const SDL_Rect& physical) const {
  return SDL_Rect{physical.x, physical.y, physical.w / window_scale_, physical.h / window_scale_};
}

SDL_Rect FormWindow::PhysicalOf(const SDL_Rect& designed) const {
  return SDL_Rect{designed.x, designed.y, designed.w * window_scale_, designed.h * window_scale_};
}

// The scale passed in is ignored: in fullscreen the picture has a factor and a corner of its own,
// held in scale_ and origin_. With the origin at (160, 0) and scale 3, the window point (460, 300)
// is the designed point (100, 100).
TPoint FormWindow::DesignedPoint(TPoint window_point, int) const {
  return ToDesignPixels(TPoint{window_point.x - origin_.x, window_point.y - origin_.y}, scale_);
}

TPoint FormWindow::ScreenToClient(TPoint screen) const {
  const SDL_Rect r = ClientRect();
  const TPoint p = DesignedPoint(TPoint{screen.x - r.x, screen.y - r.y}, scale_);
  return TPoint{p.x, p.y - MenuHeight()};
}

// The client size is given in designed pixels but the borders in screen pixels, as the frame does
// not grow with the scale.
WindowSize FormWindow::SizeOnScreen() {
  const Borders b = FrameBorders();
  return WindowSize{client_width_, client_height_ + menu_height_, b.left + b.right,
                    b.top + b.bottom};
}

void FormWindow::SetScale(int scale) {
  scale = std::max(1, scale);
  if (scale == window_scale_) return;
  // Kept for the lambdas below, which run after window_scale_ has changed.
  const int old = window_scale_;
  auto resized = [&](const SDL_Rect& r) {
    // Divided first to get back to designed pixels: 1280 at scale 2 is 640, which is 1920 at scale
    // 3. A width of 1281 gives 1920 as well, as the remainder is dropped.
    return SDL_Rect{r.x, r.y, r.w / old * scale, r.h / old * scale};
  };
  // About its centre, wholly in the work area.
  const TRect area = WorkArea(window_.get());
  auto placed = [&](const SDL_Rect& client, const Borders& b) {
    const SDL_Rect size = resized(client);
    return ClientOf(ResizedAboutCentre(OuterOf(client, b), size.w + b.left + b.right,
                                       size.h + b.top + b.bottom, area),
                    b);
  };
  window_scale_ = scale;
  // Called after window_scale_ is set, since the layout of a normal window follows it. In
  // fullscreen the drawing factor depends on the screen instead and stays.
  if (!fullscreen_) LayOut(0, 0);
  const Uint32 flags = SDL_GetWindowFlags(window_.get());
  if (!shown_once_) {
    // Not shown yet, so only the size is changed; the first showing settles the place.
    const SDL_Rect client = resized(ClientRect());
    SDL_SetWindowSize(window_.get(), client.w, client.h);
  } else if (fullscreen_ || (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
    // Kept for when the window is normal again.
    normal_client_ = placed(normal_client_, normal_borders_);
    previous_normal_client_ = resized(previous_normal_client_);
  } else {
    const Borders b = FrameBorders();
    PlaceClient(placed(ClientRect(), b), b);
  }
  menu_dirty_ = true;
  needs_paint_ = true;
}

bool FormWindow::IsIconic() const {
  return shown_once_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0;
}

bool FormWindow::HasFocus() const {
  return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void FormWindow::Show(bool visible) {
  if (!visible) {
    SDL_HideWindow(window_.get());
    return;
  }
  if (shown_once_) {
    SDL_ShowWindow(window_.get());
  } else {
    if (const SurfaceHandle icon = IconSurface(IconOf(form_))) {
      SDL_SetWindowIcon(window_.get(), icon.get());
    }
    ShowFirstTime();
  }
  // Drawn at once rather than at the next Idle, so that the window does not wait for its picture.
  Compose();
}

void FormWindow::Invalidate() {
  if (form_.Caption != caption_shown_) {
    caption_shown_ = form_.Caption;
    SDL_SetWindowTitle(window_.get(), caption_shown_.c_str());
  }
  // A change of the form's designed size or of its menu resizes the window; a size the user
  // gave the window stays otherwise.
  const int width = DesignedClientWidth(form_);
  const int height = DesignedClientHeight(form_);
  if (width != client_width_ || height != client_height_ || MenuHeight() != menu_height_) {
    client_width_ = width;
    client_height_ = height;
    menu_height_ = MenuHeight();
    ResizeCanvas(width, height);
    if (!fullscreen_) {
      SDL_SetWindowSize(window_.get(), width * window_scale_,
                        (height + menu_height_) * window_scale_);
    }
    needs_paint_ = true;
  }
  // A caption set again unchanged (the ending sets it every frame) draws nothing anew, and the
  // menu's look is compared where it is, without a copy.
  if (!menu_look_ || !LooksAs(form_.Menu, *menu_look_)) {
    // menu_look_ holds nothing until the first call, which therefore always comes through here.
    menu_look_ = LookOf(form_.Menu);
    menu_laid_out_ = false;
    menu_dirty_ = true;
    needs_paint_ = true;
  }
  // Only a state the program set is applied: one the window reported may be overtaken by the
  // window manager's next change before the program hears of it.
  // The first showing applies the state itself once the frame is known.
  if (shown_once_ && !first_state_pending_ && form_.WindowState() != window_state_) {
    ApplyWindowState(form_.WindowState());
  }
}

FormWindow::MenuLook FormWindow::LookOf(const TMainMenu* menu) {
  MenuLook look;
  if (!menu) return look;
  for (const TMenuItem* item : menu->Items())
    look.items.emplace_back(item->Caption(), item->Enabled());
  look.highlighted = menu->Highlighted();
  return look;
}

bool FormWindow::LooksAs(const TMainMenu* menu, const MenuLook& look) {
  // Has to mirror LookOf, where no menu gives no items and a highlight of -1.
  if (!menu) return look.items.empty() && look.highlighted == -1;
  const std::vector<TMenuItem*>& items = menu->Items();
  if (look.highlighted != menu->Highlighted() || look.items.size() != items.size()) return false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (look.items[i].first != items[i]->Caption() || look.items[i].second != items[i]->Enabled())
      return false;
  }
  return true;
}

void FormWindow::UpdateFrameHints(TWindowState state) {
  // A minimized window keeps the hints it had, so one minimized while maximized may still come
  // back maximized.
  if (state == TWindowState::wsMinimized) return;
  const bool maximized = state == TWindowState::wsMaximized;
  if (maximized == maximize_allowed_) return;
  maximize_allowed_ = maximized;
  ApplyFrameHints(window_.get(), FrameHintsOf(form_), maximized);
}

void FormWindow::ApplyWindowState(TWindowState state) {
  window_state_ = state;
  // The hints go first: they must allow maximizing before the window manager is asked for it.
  UpdateFrameHints(state);
  const Uint32 flags = SDL_GetWindowFlags(window_.get());
  switch (state) {
    case TWindowState::wsMaximized:
      if (!(flags & SDL_WINDOW_MAXIMIZED)) SDL_MaximizeWindow(window_.get());
      break;
    case TWindowState::wsMinimized:
      if (!(flags & SDL_WINDOW_MINIMIZED)) SDL_MinimizeWindow(window_.get());
      break;
    case TWindowState::wsNormal:
      if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) SDL_RestoreWindow(window_.get());
      break;
  }
}

void FormWindow::HandleInput(const SDL_Event& event) {
  // A button to click; clicked last, as its handler may open a modal loop or end this window.
  TButton* click = nullptr;
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) RunHandler([&] { form_.Close(); });
      return;
    case SDL_MOUSEBUTTONDOWN:
      if (form_.Menu) form_.Menu->LeaveBar();
      if (event.button.button != SDL_BUTTON_LEFT) return;
      // Without a menu the strip's height is 0, so this never holds and the whole window belongs
      // to the controls.
      if (event.button.y >= 0 && event.button.y < MenuHeight()) {
        PressMenuItem(event.button.x, event.button.y);
        return;
      }
      controls_.MouseDown(event.button.x, event.button.y - MenuHeight());
      break;
    case SDL_MOUSEMOTION:
      if (!controls_.MouseMove(event.motion.x, event.motion.y - MenuHeight())) return;
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      click = controls_.MouseUp(event.button.x, event.button.y - MenuHeight());
      if (!click) {
        // Set before ReleaseMenuItem, whose click handler may destroy this window.
        needs_paint_ = true;
        ReleaseMenuItem(event.button.x, event.button.y);
        return;
      }
      break;
    case SDL_MOUSEWHEEL: {
      // SDL counts turns away from the user as positive and says when the system has flipped that.
      // Notches are positive toward the user in both cases, so an unflipped y of 1 becomes -1.
      const int notches =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? event.wheel.y : -event.wheel.y;
      controls_.Wheel(event.wheel.mouseX, event.wheel.mouseY - MenuHeight(), notches);
      break;
    }
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      if (form_.Menu && MenuKey(key)) return;
      if (key.sym == SDLK_ESCAPE && form_.BorderStyle == TBorderStyle::bsDialog) {
        // A dialog closes with the result Cancel.
        RunHandler([&] { form_.Close(); });
        return;
      }
      click = controls_.KeyDown(key.sym, (key.mod & KMOD_SHIFT) != 0, event.key.repeat != 0);
      break;
    }
    default:
      return;
  }
  if (!click) {
    needs_paint_ = true;
    return;
  }
  // The picture is brought up to date before the handler runs, as that may block in a modal loop.
  // No member may be touched after Click.
  Compose();
  click->Click();
}

bool FormWindow::MenuKey(const SDL_Keysym& key) {
  TMainMenu& menu = *form_.Menu;
  const bool in_bar = menu.Highlighted() >= 0;
  // SDL names letter keys in lower case, so 'f' (102) is looked up as 'F' below. Keys outside
  // ASCII become 0 and cannot be access keys.
  const int sym = key.sym > 0 && key.sym < 128 ? static_cast<int>(key.sym) : 0;
  TMenuItem* run = nullptr;
  // With Alt held, an ASCII key is taken here even when no item answers to it; without Alt, a
  // letter or digit is taken only while an item is highlighted.
  if (sym && ((key.mod & KMOD_ALT) || (in_bar && std::isalnum(sym)))) {
    run = menu.AccessKey(static_cast<char>(std::toupper(sym)));
  } else if (!in_bar) {
    return false;
  } else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) {
    run = menu.Enter();
  } else if (key.sym == SDLK_ESCAPE) {
    menu.LeaveBar();
  } else if (key.sym == SDLK_LEFT || key.sym == SDLK_RIGHT) {
    menu.MoveHighlight(key.sym == SDLK_LEFT ? -1 : 1);
  }
  // While the bar is in use every key is its own.
  menu_dirty_ = true;
  needs_paint_ = true;
  if (run) {
    // Clicked last: the handler may open a modal loop or end this window.
    Compose();
    run->Click();
  }
  return true;
}

void FormWindow::PressMenuItem(int x, int y) {
  if (!form_.Menu) return;
  pressed_item_ = LaidOutMenuBar().EnabledItemAt(*form_.Menu, x, y);
  if (pressed_item_ >= 0) {
    menu_dirty_ = true;
    Compose();
  }
}

void FormWindow::ReleaseMenuItem(int x, int y) {
  if (pressed_item_ < 0) return;
  // Taken out of the member first, as the bar has to be drawn without the pressed item and the
  // press must not outlive this call.
  const int pressed = pressed_item_;
  pressed_item_ = -1;
  menu_dirty_ = true;
  Compose();
  // The click counts when the button comes up over the item it went down on; the handler runs
  // last, as it may open a modal loop or even destroy this window.
  if (form_.Menu && y < MenuHeight() &&
      LaidOutMenuBar().EnabledItemAt(*form_.Menu, x, y) == pressed) {
    form_.Menu->Items()[static_cast<std::size_t>(pressed)]->Click();
  }
}

void FormWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      needs_paint_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      menu_dirty_ = true;
      needs_paint_ = true;
      break;
    case SDL_WINDOWEVENT_MAXIMIZED: {
      // The window manager may have reported the maximized size before the state; that size
      // is not the normal rectangle.
      const SDL_Rect now = ClientRect();
      // Takes back a rectangle noted too early: if 1920 x 1080 was just noted as normal in place
      // of 640 x 480, the 640 x 480 kept in previous_normal_client_ returns.
      if (SDL_RectEquals(&now, &normal_client_)) normal_client_ = previous_normal_client_;
      ReportWindowState(TWindowState::wsMaximized);
      break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
      ReportWindowState(TWindowState::wsMinimized);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      controls_.Release();
      if (form_.Menu) form_.Menu->LeaveBar();
      needs_paint_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
      ReportWindowState(TWindowState::wsNormal);
      break;
    default:
      break;
  }
}

void FormWindow::ReportWindowState(TWindowState state) {
  // Recorded before the form hears of it, so that Invalidate finds the two equal and does not send
  // the state back to the window manager.
  window_state_ = state;
  UpdateFrameHints(state);
  form_.SetWindowState(state);
}

void FormWindow::Idle() {
  // Comes first, so that NoteNormalRect below sees the window where the placement has put it.
  FinishFirstPlacement();
  HidePointerWhenStill();
  NoteNormalRect();
  if (controls_.Repeat()) needs_paint_ = true;
  Update(nullptr);
}
