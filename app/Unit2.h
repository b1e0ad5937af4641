// TAboutBox, the version dialog.
#pragma once

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TAboutBox : public TForm {
 public:
  explicit TAboutBox(TComponent* AOwner);

  TImage* ProgramIcon = nullptr;
  TLabel* ProductName = nullptr;
  TButton* OKButton = nullptr;
};

extern TAboutBox* AboutBox;
