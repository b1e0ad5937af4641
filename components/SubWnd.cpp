#include "components/SubWnd.h"

#include <utility>

TCustomSubWnd::TCustomSubWnd(TComponent* AOwner) : TComponent(AOwner) {
  WndProcInstance = [this](HWND, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
    TMessage message{msg, wparam, lparam, 0};
    WndProc(message);
    return message.Result;
  };
}

TCustomSubWnd::~TCustomSubWnd() {
  Unhook();
}

void TCustomSubWnd::SetForm(TForm* Value) {
  if (Value == Form) return;
  Unhook();
  Form = Value;
  form_component_ = Value;
  if (!Designing() && Form) OldWndProc = SetWindowProc(Form->Handle(), WndProcInstance);
}

void TCustomSubWnd::Unhook() {
  // Once the window is gone the hook went with it; the old procedure has nothing to return to.
  if (!Designing() && Form && Form->HandleAllocated()) {
    SetWindowProc(Form->Handle(), std::move(OldWndProc));
  }
  OldWndProc = nullptr;
}

void TCustomSubWnd::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // A form being removed is past its own destructor, its window destroyed: there is nothing
  // left to unhook, and it must not be touched any more.
  if (Operation == TOperation::opRemove && Form && AComponent == form_component_) {
    Form = nullptr;
    form_component_ = nullptr;
    OldWndProc = nullptr;
  }
}

void TCustomSubWnd::WndProc(TMessage& Message) {
  Message.Result = CallWindowProc(OldWndProc, Form, Message.Msg, Message.WParam, Message.LParam);
}
