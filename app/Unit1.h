// TForm1, the main form: the game window, the menu bar and the handlers of the game.
#pragma once

#include "components/SavePos.h"
#include "engine/TGameB.h"
#include "platform/Forms.h"
#include "platform/Menus.h"

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* AOwner);

  TGW* GW1 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* R1 = nullptr;
  TMenuItem* TimDef = nullptr;
  TMenuItem* Help1 = nullptr;
  TMenuItem* About2 = nullptr;
  TSavePosIni* SavePosIni1 = nullptr;
};

extern TForm1* Form1;
