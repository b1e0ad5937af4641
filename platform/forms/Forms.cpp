#include "platform/forms/Forms.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/Menus.h"

TApplication* Application = nullptr;

TForm::TForm(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clBtnFace);
  BeginLoading();
}

TForm::~TForm() {
  // The derived form's fields are gone: its timers must not fire in a box the destroy message
  // may open.
  BeginDestroying();
  if (window_created_) {
    // Hooks on the window procedure act on the destroy message (the position saver writes
    // its file). Their failure is reported like any handler's; the window still goes and the
    // program still ends.
    RunHandler([this] { SendMessage(this, WM_DESTROY, 0, 0); });
    TheWindows().DestroyWindowFor(*this);
    window_created_ = false;
  }
  // The owned components go while this is still a form: they may hold it as one.
  DestroyComponents();
  if (Application && Application->MainForm() == this) TheWindows().Quit();
}

HWND TForm::Handle() {
  if (!window_created_) {
    window_created_ = true;
    TheWindows().CreateWindowFor(*this);
  }
  return this;
}

std::intptr_t TForm::DefaultWndProc(unsigned, std::uintptr_t, std::intptr_t) {
  return 0;
}

void TForm::SetCaption(const std::string& caption) {
  Caption = caption;
  Invalidate();
}

void TForm::SetWindowState(TWindowState state) {
  window_state_ = state;
  Invalidate();
}

void TForm::Invalidate() {
  if (window_created_) TheWindows().Invalidate(*this);
}

void TForm::Show() {
  Handle();
  showing_ = true;
  TheWindows().ShowWindowFor(*this, true);
}

void TForm::Hide() {
  showing_ = false;
  if (window_created_) TheWindows().ShowWindowFor(*this, false);
}

int TForm::ShowModal() {
  ModalResult = mrNone;
  Show();
  TheWindows().RunModalLoop(*this);
  Hide();
  return ModalResult;
}

void TForm::Close() {
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  if (ModalResult == mrNone) ModalResult = mrCancel;
  Hide();
}

void TForm::FinishCreate() {
  EndLoading();
  if (Menu) Menu->AttachTo(this);
  if (OnCreate) RunHandler([&] { OnCreate(this); });
}

TApplication::TApplication() : TComponent(nullptr) {
  Application = this;
}

TApplication::~TApplication() {
  // Forms go first, in reverse order of creation, while Application is still set.
  while (!Components().empty()) delete Components().back();
  if (Application == this) Application = nullptr;
}

void TApplication::Run() {
  if (!main_form_) return;
  main_form_->Show();
  if (!terminated_) TheWindows().RunMessageLoop();
}

void TApplication::Terminate() {
  terminated_ = true;
  TheWindows().Quit();
}

void TApplication::HandleException(const std::exception& error) {
  ShowException(error.what());
}

void TApplication::ShowException(const std::string& message) {
  MessageDlg(message, TMsgDlgType::mtError, mbOK);
}
