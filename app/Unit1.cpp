#include "app/Unit1.h"

TForm1* Form1 = nullptr;

namespace {
TMenuItem* AddItem(TMainMenu* menu, TComponent* owner, const char* name, const char* caption,
                   bool enabled) {
  auto* item = new TMenuItem(owner);
  item->Name = name;
  item->SetCaption(caption);
  item->SetEnabled(enabled);
  menu->Add(item);
  return item;
}
}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  // The form's stored settings.
  Name = "Form1";
  Caption = "Velmorta";
  Width = 384;
  Height = 437;
  ClientWidth = 384;
  ClientHeight = 392;
  Position = TPosition::poScreenCenter;
  BorderIcons.Maximize = false;
  HorzScrollBarVisible = false;
  VertScrollBarVisible = false;
  SetColor(clBlack);
  Font.Name = "ＭＳ Ｐゴシック";
  Font.Charset = TFontCharset::ShiftJIS;
  Font.Height = -16;
  Font.Bold = true;
  Font.Color = clRed;
  Canvas()->Font = Font;

  GW1 = new TGW(this);
  GW1->Name = "GW1";
  GW1->SetParent(this);
  GW1->Left = 0;
  GW1->Top = 32;
  GW1->Width = 384;
  GW1->Height = 360;
  GW1->SetScrnWidth(360);
  GW1->SetScrnHeight(360);
  GW1->SetDizLevel(0);
  GW1->SetFrmInt(60);

  MainMenu1 = new TMainMenu(this);
  MainMenu1->Name = "MainMenu1";
  R1 = AddItem(MainMenu1, this, "R1", "ﾘﾀｲｱ(&R)", false);
  TimDef = AddItem(MainMenu1, this, "TimDef", "最高ﾀｲﾑ初期化(&T)", true);
  Help1 = AddItem(MainMenu1, this, "Help1", "Readmeを読む(&R)", true);
  About2 = AddItem(MainMenu1, this, "About2", "ﾊﾞｰｼﾞｮﾝ情報(&A)", true);
  Menu = MainMenu1;

  // Last, so that the placement it restores applies to the form as built.
  SavePosIni1 = new TSavePosIni(this);
  SavePosIni1->Name = "SavePosIni1";
  SavePosIni1->ResumeIconic = false;

  FinishCreate();
}
