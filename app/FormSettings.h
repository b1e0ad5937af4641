// What the forms share in their stored settings.
#pragma once

#include "platform/forms/Forms.h"

// A dialog border without minimize and maximize boxes, a client area of the given size at the
// screen centre, and the form font: the 12-pixel regular Japanese Gothic in window-text colour.
inline void ApplyDialogSettings(TForm& form, int client_width, int client_height) {
  form.BorderStyle = TBorderStyle::bsDialog;
  form.BorderIcons.Minimize = false;
  form.BorderIcons.Maximize = false;
  form.ClientWidth = client_width;
  form.ClientHeight = client_height;
  form.Width = client_width;
  form.Height = client_height;
  form.Position = TPosition::poScreenCenter;
  form.Font.Name = "ＭＳ Ｐゴシック";
  form.Font.Charset = TFontCharset::ShiftJIS;
  form.Font.Height = -12;
  form.Font.Bold = false;
  form.Font.Color = clWindowText;
}

// A control of the form as stored: owned by the form, named, inside its parent at its place.
template <typename T>
T* CreateControl(TForm* form, TWinControl* parent, const char* name, int left, int top, int width,
                 int height) {
  T* control = new T(form);
  control->Name = name;
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}
