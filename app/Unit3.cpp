#include "app/Unit3.h"

#include "app/FormSettings.h"
#include "app/LocalFiles.h"
#include "app/TextFile.h"
#include "platform/text/Language.h"
#include "platform/text/ShiftJis.h"

TOKBottomDlg1* OKBottomDlg1 = nullptr;

namespace {
// Text to read on screen is far shorter; beyond this the rest is reported as a read error.
constexpr std::size_t kReadmeLimit = 4 << 20;
}  // namespace

TOKBottomDlg1::TOKBottomDlg1(TComponent* AOwner) : TForm(AOwner) {
  Name = "OKBottomDlg1";
  Caption = Tr("VelmortaのReadme");
  ApplyDialogSettings(*this, 531, 365);
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };

  RichEdit1 = CreateControl<TRichEdit>(this, this, "RichEdit1", 0, 0, 531, 324);
  RichEdit1->Align = TAlign::alClient;
  RichEdit1->ReadOnly = true;
  RichEdit1->VertScrollBar = true;
  RichEdit1->TabOrder = 0;
  RichEdit1->Lines = {""};

  Panel1 = CreateControl<TPanel>(this, this, "Panel1", 0, 324, 531, 41);
  Panel1->Align = TAlign::alBottom;
  Panel1->BevelOuter = TPanelBevel::bvNone;
  Panel1->Ctl3D = true;

  OKBtn = CreateControl<TButton>(this, Panel1, "OKBtn", 231, 8, 75, 25);
  OKBtn->Caption = "OK";
  OKBtn->Default = true;
  OKBtn->ModalResult = mrOk;
  OKBtn->TabOrder = 1;

  FinishCreate();
}

void TOKBottomDlg1::FormCreate(TObject*) {
  // Lines read before a failure stay in the dialog; the error goes to the application's handler.
  TextFile readme(LocalFiles().Readme, kReadmeLimit);
  std::string line;
  while (!readme.Eof()) {
    readme.ReadLine(line);
    RichEdit1->Lines.push_back(ShiftJisToUtf8(line));
  }
  readme.Close();
}
