// TCustomSubWnd: a non-visual component that hooks the window procedure of a form.
//
// Hooking replaces the form window's procedure with the component's own, which sees every
// message first (WndProc) and then passes it on to the procedure that was there before.
// Derived components override WndProc to act on the messages they care about. At design
// time nothing is hooked.
#pragma once

#include "platform/forms/Classes.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"

class TCustomSubWnd : public TComponent {
 public:
  explicit TCustomSubWnd(TComponent* AOwner);
  ~TCustomSubWnd() override;

  TForm* GetForm() const { return Form; }
  // Unhooks the current form and hooks the new one (creating its window if needed).
  void SetForm(TForm* Value);

  void Notification(TComponent* AComponent, TOperation Operation) override;

 protected:
  // Sees every message to the hooked window; by default passes it on unchanged.
  virtual void WndProc(TMessage& Message);

  TForm* Form = nullptr;

 private:
  void Unhook();

  // Form as a plain component, taken while it was whole: what a removal notice names.
  TComponent* form_component_ = nullptr;
  // The component's procedure as the window calls it.
  WNDPROC WndProcInstance;
  // The procedure installed before the hook.
  WNDPROC OldWndProc;
};
