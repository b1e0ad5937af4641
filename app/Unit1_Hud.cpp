// The clock and the laps on the strip above the game window, written on the form's canvas over
// its white brush, so each text covers what was under it.
#include <string>

#include "app/Unit1.h"
#include "platform/text/Language.h"

void TForm1::DrawClock() {
  MinStr = std::to_string(Race.Time.Min);
  SecStr = std::to_string(Race.Time.Sec);
  CentStr = HundredthsText(Race.Time.Cent);
  TCanvas* canvas = Canvas();
  canvas->TextOut(90, 8, Tr("  分    、    秒"));
  canvas->TextOut(90, 8, MinStr);
  canvas->TextOut(125, 8, SecStr);
  canvas->TextOut(152, 8, CentStr);
}

void TForm1::WriteLaps() {
  Canvas()->TextOut(230, 8, Format(Tr("残り %s 周"), {std::to_string(Race.LapsLeft)}));
}
