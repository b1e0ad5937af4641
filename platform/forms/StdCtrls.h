// Labels and push buttons.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* AOwner) : TControl(AOwner) {}
};

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* AOwner) : TWinControl(AOwner) {}
  // The default button answers Enter.
  bool Default = false;
  // Set on the button's form when the button is clicked.
  int ModalResult = mrNone;
  TNotifyEvent OnClick;
  // Clicks the button: OnClick, then the form's ModalResult.
  void Click();
};
