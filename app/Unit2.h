// TAboutBox, the version dialog.
#pragma once

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TAboutBox : public TForm {
 public:
  explicit TAboutBox(TComponent* AOwner);

  // The constructor fills these three pointers, creating each control with the form as both owner
  // and parent.
  TImage* ProgramIcon = nullptr;
  TLabel* ProductName = nullptr;
  TButton* OKButton = nullptr;
};

extern TAboutBox* AboutBox;
