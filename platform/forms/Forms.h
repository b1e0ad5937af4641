// Forms and the application object.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/present/Palette.h"
#include "platform/services/Windows.h"

class TMainMenu;

enum class TWindowState { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };
enum class TPosition { poDesigned, poScreenCenter };
enum class TBorderStyle { bsSizeable, bsDialog };

struct TBorderIcons {
  bool SystemMenu = true;
  bool Minimize = true;
  bool Maximize = true;
};

// The program icon: a small picture of palette indices with its colours.
struct TIcon {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;   // Width × Height, top row first
  std::vector<std::uint8_t> Opaque;   // Width × Height: 1 where the icon covers its background
  std::vector<PaletteEntry> Colours;  // colour of each pixel value
  bool Empty() const { return Pixels.empty(); }
};

class TForm : public TCustomControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  HWND Handle() override;
  bool HandleAllocated() const override { return window_created_; }
  std::intptr_t DefaultWndProc(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;
  const TForm* AsForm() const override { return this; }

  const std::string& GetCaption() const { return Caption; }
  void SetCaption(const std::string& caption);

  int ClientWidth = 0;
  int ClientHeight = 0;
  TPosition Position = TPosition::poDesigned;
  TBorderStyle BorderStyle = TBorderStyle::bsSizeable;
  TBorderIcons BorderIcons;
  bool HorzScrollBarVisible = false;
  bool VertScrollBarVisible = false;
  TIcon Icon;
  TMainMenu* Menu = nullptr;
  TNotifyEvent OnCreate;

  TWindowState WindowState() const { return window_state_; }
  void SetWindowState(TWindowState state);

  // Shows the form in its WindowState. The first showing applies Position: poScreenCenter
  // moves the restored rectangle to the middle of the work area, keeping its size.
  void Show();
  void Hide();
  bool Showing() const { return showing_; }
  // Shows the form modally with a nested message loop; returns its ModalResult.
  int ShowModal();
  int ModalResult = mrNone;
  // Closes the form: a modal form ends its loop, the main form ends the program.
  void Close();

  // Tells the backend the form must be drawn anew.
  void Invalidate();

 protected:
  // Ends the loading of the form's stored settings (Loaded of every component) and runs
  // OnCreate; an exception from OnCreate goes to the application's handler. A derived form's
  // constructor calls this last.
  void FinishCreate();

 private:
  bool window_created_ = false;
  bool showing_ = false;
  TWindowState window_state_ = TWindowState::wsNormal;
};

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  std::string Title;
  TForm* MainForm() const { return main_form_; }

  void Initialize() {}
  // Creates a form owned by the application; the first becomes the main form.
  template <typename T>
  void CreateForm(T*& reference) {
    reference = new T(this);
    if (!main_form_) main_form_ = reference;
  }
  // Shows the main form and runs the message loop until it closes.
  void Run();
  void Terminate();
  // The standard handler for an exception that escaped an event handler: its text in an
  // error message box; the program goes on.
  void HandleException(const std::exception& error);
  void ShowException(const std::string& message);

 private:
  TForm* main_form_ = nullptr;
  bool terminated_ = false;
};

extern TApplication* Application;

// Runs an event handler the way the message loop does: an exception is reported by the
// application's handler and goes no further.
template <typename F>
void RunHandler(F&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    if (Application) Application->HandleException(e);
  }
}
