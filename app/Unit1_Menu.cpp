// The menu commands: retire, the readme and the version dialogs.
#include <memory>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"

void TForm1::R1Click(TObject*) {
  GW1->StartTitle();
}

void TForm1::Help1Click(TObject*) {
  // A fresh dialog each time, freed when it closes, also when showing it failed.
  const std::unique_ptr<TOKBottomDlg1> dialog = std::make_unique<TOKBottomDlg1>(this);
  dialog->ShowModal();
}

void TForm1::About2Click(TObject*) {
  const std::unique_ptr<TAboutBox> dialog = std::make_unique<TAboutBox>(this);
  dialog->ShowModal();
}
