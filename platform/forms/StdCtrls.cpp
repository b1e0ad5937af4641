/*
 * An enabled button's click runs OnClick first, so a ModalResult the handler sets still reaches
 * the form.
 */
#include "platform/forms/StdCtrls.h"

void TButton::Click() {
  if (!Enabled) return;
  if (OnClick) RunHandler([&] { OnClick(this); });
  if (ModalResult != mrNone) {
    if (TForm* form = ParentForm()) form->ModalResult = ModalResult;
  }
}
