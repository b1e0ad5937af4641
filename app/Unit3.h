// TOKBottomDlg1, the readme dialog: "Readme.txt" in a read-only rich edit above an OK button.
#pragma once

#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TOKBottomDlg1 : public TForm {
 public:
  explicit TOKBottomDlg1(TComponent* AOwner);

  TRichEdit* RichEdit1 = nullptr;
  TPanel* Panel1 = nullptr;
  TButton* OKBtn = nullptr;

  void FormCreate(TObject* Sender);
};

extern TOKBottomDlg1* OKBottomDlg1;
