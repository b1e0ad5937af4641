#include "app/Program.h"

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "platform/Forms.h"

int RunVelmorta(Backend& backend) {
  Backend* const previous = InstallBackend(&backend);
  {
    TApplication application;
    Application->Initialize();
    Application->Title = "Velmorta";
    Application->CreateForm(Form1);
    Application->CreateForm(AboutBox);
    Application->CreateForm(OKBottomDlg1);
    Application->Run();
  }
  Form1 = nullptr;
  AboutBox = nullptr;
  OKBottomDlg1 = nullptr;
  InstallBackend(previous);
  return 0;
}
