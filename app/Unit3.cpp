#include "app/Unit3.h"

#include "app/DialogSettings.h"
#include "app/TextFile.h"
#include "platform/ShiftJis.h"

TOKBottomDlg1* OKBottomDlg1 = nullptr;

TOKBottomDlg1::TOKBottomDlg1(TComponent* AOwner) : TForm(AOwner) {
  Name = "OKBottomDlg1";
  Caption = "VelmortaのReadme";
  ApplyDialogSettings(*this, 531, 365);
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };

  RichEdit1 = new TRichEdit(this);
  RichEdit1->Name = "RichEdit1";
  RichEdit1->SetParent(this);
  RichEdit1->Left = 0;
  RichEdit1->Top = 0;
  RichEdit1->Width = 531;
  RichEdit1->Height = 324;
  RichEdit1->Align = TAlign::alClient;
  RichEdit1->ReadOnly = true;
  RichEdit1->VertScrollBar = true;
  RichEdit1->TabOrder = 0;
  RichEdit1->Lines = {""};

  Panel1 = new TPanel(this);
  Panel1->Name = "Panel1";
  Panel1->SetParent(this);
  Panel1->Left = 0;
  Panel1->Top = 324;
  Panel1->Width = 531;
  Panel1->Height = 41;
  Panel1->Align = TAlign::alBottom;
  Panel1->BevelOuter = TPanelBevel::bvNone;
  Panel1->Ctl3D = true;

  OKBtn = new TButton(this);
  OKBtn->Name = "OKBtn";
  OKBtn->SetParent(Panel1);
  OKBtn->Caption = "OK";
  OKBtn->Left = 231;
  OKBtn->Top = 8;
  OKBtn->Width = 75;
  OKBtn->Height = 25;
  OKBtn->Default = true;
  OKBtn->ModalResult = mrOk;
  OKBtn->TabOrder = 1;

  FinishCreate();
}

void TOKBottomDlg1::FormCreate(TObject*) {
  // Lines read before a failure stay in the dialog; the error goes to the application's handler.
  TextFile readme("Readme.txt");
  std::string line;
  while (!readme.Eof()) {
    readme.ReadLine(line);
    RichEdit1->Lines.push_back(ShiftJisToUtf8(line));
  }
  readme.Close();
}
