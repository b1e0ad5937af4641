/*
 * Builds the version dialog wholly in its constructor: the form's settings, then the icon, name
 * label and OK button, with FinishCreate last.
 */
#include "app/Unit2.h"

#include "app/FormSettings.h"
#include "app/ProductName.h"
#include "app/ProgramIcon.h"
#include "platform/text/Language.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner) {
  Name = "AboutBox";
  Caption = Tr("Velmortaのﾊﾞｰｼﾞｮﾝ情報");
  ApplyDialogSettings(*this, 216, 69);
  Icon = LoadProgramIcon();

  ProgramIcon = CreateControl<TImage>(this, this, "ProgramIcon", 8, 8, 33, 33);
  ProgramIcon->Stretch = true;
  ProgramIcon->Picture = Icon;

  ProductName = CreateControl<TLabel>(this, this, "ProductName", 48, 8, 160, 13);
  ProductName->Caption = kProductName;

  OKButton = CreateControl<TButton>(this, this, "OKButton", 72, 44, 82, 21);
  OKButton->Caption = "OK";
  OKButton->Default = true;
  // Pressing the button ends ShowModal with this result; Default above lets the Enter key do the
  // same.
  OKButton->ModalResult = mrOk;

  FinishCreate();
}
