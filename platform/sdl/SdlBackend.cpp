/*
 * Runs the program's forms on SDL. SdlSession starts and ends the library; SdlBackend owns one
 * FormWindow per form in windows_, finds it by the form's address and passes drawing, placement
 * and state calls on to it. All windows share scale_, chosen for the first window and again when
 * the setting changes or the main window's real frame becomes known. A fullscreen key only leaves
 * a note, which the next PresentFrame acts on; the user's callback runs later still, from
 * KeepFullscreenChoice.
 */
#include "platform/sdl/SdlBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/NoDisplayText.h"
#include "platform/sdl/SdlBackendImpl.h"
#include "platform/sdl/SdlEndSignals.h"
#include "platform/sdl/SdlScreenKeys.h"
#include "platform/sdl/SdlXErrors.h"
#include "platform/services/ProgramName.h"

// Does not return: callers go on as if the step had succeeded. std::exit does not unwind the
// stack, so destructors of local objects are not run.
void FailWithSdlError(const char* what) {
  std::fprintf(stderr, "%s: %s: %s\n", ProgramName(), what, SDL_GetError());
  std::exit(1);
}

namespace {

// Drivers that show nothing (offscreen; dummy, also as "evdev", the dummy with the kernel's input
// devices): where no display can be reached SDL would fall back on them and the
// program would run unseen, so they serve only when asked for by name (SDL_VIDEODRIVER).
bool ShowsNothing(const char* driver) {
  for (const char* nothing : {"offscreen", "dummy", "evdev"}) {
    if (std::strcmp(driver, nothing) == 0) return true;
  }
  return false;
}

void OpenDisplay() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked && *asked) {
    // A driver asked for by name gets no fallback; if it fails, the program ends.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      FailWithSdlError("cannot open the display");
    return;
  }
  std::string tried;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (ShowsNothing(driver)) continue;
    // Drivers are named one at a time, leaving out those that show nothing, and each failure is
    // noted for the message.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return;
    tried += (tried.empty() ? "" : ", ") + std::string(driver);
  }
  const std::string text =
      NoDisplayText(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), tried);
  std::fprintf(stderr, "%s\n", text.c_str());
  std::exit(1);
}

}  // namespace

SdlSession::SdlSession() {
  // Hints of normal priority give way to the same settings in the user's environment.
  // Drawing into the window's own framebuffer in software costs a fraction of what SDL's
  // default OpenGL path costs where OpenGL itself runs in software (no GPU, Xvfb).
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The main form's closing ends the program; closing some other last window does not.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  InstallXErrorHandler();
  CatchEndSignals();
  // The hints have to be set by now, since SDL reads the choice of driver and its settings as it
  // starts. OpenDisplay returns only with a display open.
  OpenDisplay();
  // The joysticks are looked for when first read (SdlInput), after the window is shown.
  if (TTF_Init() != 0) FailWithSdlError("cannot start the text renderer");
  // An active input method would swallow the game's key presses.
  SDL_StopTextInput();
}

SdlSession::~SdlSession() {
  // Ended in the reverse of the order in which they were started.
  TTF_Quit();
  SDL_Quit();
}

std::unique_ptr<Backend> CreateSdlBackend(const std::string& window_class, FramePath frame_path) {
  // SDL reads the class when the display opens; a class in the user's environment stays.
  if (!window_class.empty()) {
    ::setenv("SDL_VIDEO_X11_WMCLASS", window_class.c_str(), 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", window_class.c_str(), 0);
  }
  return std::make_unique<SdlBackend>(frame_path);
}

SdlBackend::SdlBackend(FramePath frame_path) : frame_path_(frame_path) {
  // SDL keeps this address until the destructor takes the watch off, so the backend must stay
  // where it was built.
  SDL_AddEventWatch(&SdlBackend::WatchFullscreenKeys, this);
}

SdlBackend::~SdlBackend() {
  SDL_DelEventWatch(&SdlBackend::WatchFullscreenKeys, this);
  // Forms normally destroy their windows first; whatever is left goes before SDL does.
  targets_.clear();
  // Both lists hold plain pointers to windows that windows_ owns, so they are emptied before it.
  modal_.clear();
  windows_.clear();
}

std::uint32_t SdlBackend::TickCount() {
  return SDL_GetTicks();
}

void SdlBackend::SendPresented() {
  for (const auto& [form, window] : windows_) window->SendPresented();
}

void SdlBackend::WaitForTickAfter(std::uint32_t tick) {
  // Done before sleeping, so that what the windows have to send does not wait out the tick as
  // well.
  SendPresented();
  while (SDL_GetTicks() == tick) SDL_Delay(1);
}

void SdlBackend::WaitUntilTick(std::uint32_t due) {
  SendPresented();
  tick_wait_.Until(due);
}

FormWindow* SdlBackend::WindowOf(const TForm* form) const {
  // A null form is simply not found, as the keys are addresses of existing forms. Callers can
  // therefore pass MainForm() without a test.
  const auto it = windows_.find(form);
  return it == windows_.end() ? nullptr : it->second.get();
}

FormWindow* SdlBackend::WindowFor(TForm& form) {
  // Called for its effect, not its result: callers use the returned window without a null test, so
  // the form must have one after this.
  form.Handle();
  return WindowOf(&form);
}

SDL_Window* SdlBackend::MainWindow() const {
  const FormWindow* main = Application ? WindowOf(Application->MainForm()) : nullptr;
  return main ? main->Window() : nullptr;
}

SDL_Window* SdlBackend::ModalOwner() const {
  // A new dialog belongs to the innermost open one, or to the main window when none is open; the
  // result is null when there is no main window either.
  return modal_.empty() ? MainWindow() : modal_.back()->Window();
}

TPoint SdlBackend::ScreenToClient(const TForm& form, TPoint screen) {
  const FormWindow* window = WindowOf(&form);
  return window ? window->ScreenToClient(screen) : screen;
}

WindowSize SdlBackend::SizeOnScreen(const TForm* form) {
  // The main form is measured whichever form was passed, because one factor serves all windows.
  // The argument counts only while there is no main form.
  if (Application && Application->MainForm()) form = Application->MainForm();
  if (!form) return WindowSize{};
  if (FormWindow* window = WindowOf(form)) return window->SizeOnScreen();
  // No window yet: the designed frame stands for the one the window manager will draw.
  const int width = form->ClientWidth > 0 ? form->ClientWidth : form->Width;
  const int height = (form->ClientHeight > 0 ? form->ClientHeight : form->Height) +
                     (form->Menu ? MenuBar::kHeight : 0);
  // What the outer size has beyond the client area is the frame: Width 648 with ClientWidth 640
  // gives 8. Without a client size the outer one stands in and the frame is 0; a menu bar counts
  // as client height, as it is scaled too.
  return WindowSize{width, height, std::max(0, form->Width - width),
                    std::max(0, form->Height - height)};
}

int SdlBackend::ChooseScale(const TForm* form) {
  const TRect area = FormWindow::WorkArea(MainWindow());
  const int scale =
      ChooseWindowScale(scale_setting_, SizeOnScreen(form), area, display_factor_.Factor());
  // Automatic (0) never gets here, as the chosen factor is at least 1. A setting of 4 where only 2
  // fits is reported once, not at each new choice.
  if (scale_setting_ > scale && !lowering_told_) {
    lowering_told_ = true;
    std::fprintf(stderr,
                 "%s: scale %d does not fit the screen's work area of %d x %d; the windows "
                 "are drawn at %d\n",
                 ProgramName(), scale_setting_, area.Width(), area.Height(), scale);
  }
  return scale;
}

void SdlBackend::FitScaleToFrame() {
  if (scale_fitted_to_frame_ || !Application) return;
  FormWindow* main = WindowOf(Application->MainForm());
  if (!main || !main->FrameKnown()) return;
  // The first choice may rest on the designed frame, so it is made once more with the real one.
  // Until the frame is known the calls return above and try again; after that, later frame changes
  // do not move the factor.
  scale_fitted_to_frame_ = true;
  const int scale = ChooseScale(nullptr);
  if (scale == scale_) return;
  scale_ = scale;
  for (auto& [form, window] : windows_) window->SetScale(scale_);
}

void SdlBackend::SetWindowScale(int setting, std::function<void(int)> changed) {
  scale_setting_ = setting;
  scale_changed_ = std::move(changed);
  // With no windows there is nothing to rescale; CreateWindowFor chooses the factor while scale_
  // is still 0.
  if (windows_.empty()) return;
  scale_ = ChooseScale(nullptr);
  for (auto& [form, window] : windows_) window->SetScale(scale_);
}

int SdlBackend::WindowScale() {
  // A scale_ of 0 means none chosen yet; the factor worked out here is returned but not stored.
  return scale_ > 0 ? scale_ : ChooseScale(nullptr);
}

bool SdlBackend::HandleScaleKey(const SDL_KeyboardEvent& key) {
  const std::optional<int> step = ScaleKeyStep(key.keysym);
  if (!step) return false;
  // Step 0 returns to automatic. Other steps start from the factor in use, not the setting:
  // automatic drawing at 3 and a step of -1 store 2. A step up is held to what fits, so the stored
  // setting does not run ahead of what is seen.
  const int setting =
      *step
          ? std::min(StepWindowScale(WindowScale(), *step),
                     LargestFittingScale(SizeOnScreen(nullptr), FormWindow::WorkArea(MainWindow())))
          : 0;
  // The key counts as handled even when nothing changes, so it does not go on to the form.
  if (setting == scale_setting_) return true;
  SetWindowScale(setting, scale_changed_);
  if (scale_changed_) RunHandler([&] { scale_changed_(setting); });
  return true;
}

void SdlBackend::SetFullscreen(bool on, std::function<void(bool)> changed) {
  // Remembered even without a main window; ShowWindowFor applies it when that window is shown.
  fullscreen_ = on;
  fullscreen_changed_ = std::move(changed);
  if (FormWindow* main = Application ? WindowOf(Application->MainForm()) : nullptr) {
    main->SetFullscreen(on);
  }
}

// SDL calls a watch while the event is being queued, possibly on another thread, so it only flips
// a flag. Two presses before the next frame cancel out, and key repeats are ignored. SDL ignores a
// watch's return value.
int SDLCALL SdlBackend::WatchFullscreenKeys(void* self, SDL_Event* event) {
  if (event->type == SDL_KEYDOWN && !event->key.repeat && IsFullscreenKey(event->key.keysym)) {
    auto& backend = *static_cast<SdlBackend*>(self);
    backend.fullscreen_asked_ = !backend.fullscreen_asked_;
  }
  return 0;
}

bool SdlBackend::IsFullscreenKeyEvent(const SDL_Event& event) {
  return (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
         IsFullscreenKey(event.key.keysym);
}

void SdlBackend::SwitchFullscreenWhenAsked() {
  if (!fullscreen_asked_) return;
  // Cleared before the dialog test, so a press made while a dialog is open is dropped and not
  // carried out after it closes.
  fullscreen_asked_ = false;
  // With a dialog open, not at all.
  if (!modal_.empty()) return;
  SetFullscreen(!fullscreen_, fullscreen_changed_);
  // The callback is left to KeepFullscreenChoice, so that it does not run in the middle of
  // PresentFrame.
  fullscreen_to_keep_ = true;
}

void SdlBackend::KeepFullscreenChoice() {
  if (!fullscreen_to_keep_) return;
  // Cleared first, so that a handler that leads back here does not report the same choice twice.
  fullscreen_to_keep_ = false;
  if (fullscreen_changed_) RunHandler([&] { fullscreen_changed_(fullscreen_); });
}

void SdlBackend::CreateWindowFor(TForm& form) {
  if (scale_ == 0) scale_ = ChooseScale(&form);
  auto window = std::make_unique<FormWindow>(form, text_, scale_, frame_path_);
  // The plain pointer stays valid when ownership moves into windows_ on the next line. The form
  // must not have a window yet: replacing an entry would destroy a window still listed in
  // targets_.
  targets_.push_back(window.get());
  windows_[&form] = std::move(window);
}

void SdlBackend::DestroyWindowFor(TForm& form) {
  FormWindow* window = WindowOf(&form);
  if (!window) return;
  auto forget = [window](std::vector<EventTarget*>& list) {
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
  };
  // Taken out of both lists before the erase below destroys the window, or they would keep a
  // dangling pointer.
  forget(targets_);
  forget(modal_);
  windows_.erase(&form);
}

void SdlBackend::ShowWindowFor(TForm& form, bool visible) {
  FormWindow* window = WindowOf(&form);
  if (!window) return;
  // The main window gets its mode before it is shown, so a choice made before it existed takes
  // effect here.
  if (visible && Application && &form == Application->MainForm())
    window->SetFullscreen(fullscreen_);
  window->Show(visible);
}

void SdlBackend::Invalidate(TForm& form) {
  if (FormWindow* window = WindowOf(&form)) window->Invalidate();
}

WindowPlacement SdlBackend::GetPlacement(const TForm& form) {
  FormWindow* window = WindowOf(&form);
  if (!window) return WindowPlacement{};
  input_.Refresh();
  return window->GetPlacement();
}

void SdlBackend::SetPlacement(TForm& form, const WindowPlacement& placement) {
  // Unlike GetPlacement, which answers a form without a window with a default placement, this asks
  // for the window to be made.
  WindowFor(form)->SetPlacement(placement);
}

bool SdlBackend::IsIconic(const TForm& form) {
  input_.Refresh();
  const FormWindow* window = WindowOf(&form);
  return window && window->IsIconic();
}

bool SdlBackend::IsForeground(const TForm& form) {
  input_.Refresh();
  const FormWindow* window = WindowOf(&form);
  return window && window->HasFocus();
}

TRect SdlBackend::WorkArea() {
  return FormWindow::WorkArea(MainWindow());
}

void SdlBackend::TextOut(TForm& form, int x, int y, const std::string& utf8, const TFont& font,
                         TColor brush) {
  WindowFor(form)->TextOut(x, y, utf8, font, brush);
}

void SdlBackend::PresentFrame(TControl& control, const FrameView& frame) {
  // The switch comes before the frame is handed over, so that frame is already presented in the
  // new mode. It happens even for a control without a parent form, whose frame is dropped.
  SwitchFullscreenWhenAsked();
  if (TForm* form = control.ParentForm()) WindowFor(*form)->PresentFrame(control, frame);
}

std::unique_ptr<TLogPalette> SdlBackend::CreatePalette(const PaletteEntry* entries, int count) {
  // A palette index is one byte, so 256 entries are the most; a null table or a count outside 1 to
  // 256 gives no palette.
  if (!entries || count < 1 || count > 256) return nullptr;
  return std::make_unique<TLogPalette>(entries, count);
}
