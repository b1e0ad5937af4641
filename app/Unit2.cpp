#include "app/Unit2.h"

#include "app/DialogSettings.h"
#include "app/ProgramIcon.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner) {
  Name = "AboutBox";
  Caption = "Velmortaのﾊﾞｰｼﾞｮﾝ情報";
  ApplyDialogSettings(*this, 216, 69);
  Icon = LoadProgramIcon();

  ProgramIcon = new TImage(this);
  ProgramIcon->Name = "ProgramIcon";
  ProgramIcon->SetParent(this);
  ProgramIcon->Left = 8;
  ProgramIcon->Top = 8;
  ProgramIcon->Width = 33;
  ProgramIcon->Height = 33;
  ProgramIcon->Stretch = true;
  ProgramIcon->Picture = Icon;

  ProductName = new TLabel(this);
  ProductName->Name = "ProductName";
  ProductName->SetParent(this);
  ProductName->Caption = "Velmorta var0.35";
  ProductName->Left = 48;
  ProductName->Top = 8;
  ProductName->Width = 160;
  ProductName->Height = 13;

  OKButton = new TButton(this);
  OKButton->Name = "OKButton";
  OKButton->SetParent(this);
  OKButton->Caption = "OK";
  OKButton->Left = 72;
  OKButton->Top = 44;
  OKButton->Width = 82;
  OKButton->Height = 21;
  OKButton->Default = true;
  OKButton->ModalResult = mrOk;

  FinishCreate();
}
