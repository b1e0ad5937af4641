/*
 * Builds the main form in code: its window settings, the game window, sound, menu, input, start
 * timer and saved placement. Each component is created with the form as owner, and its events are
 * tied to the form's handlers through lambdas that hold this. The order matters towards the end,
 * where the key bindings need the INI file name from SavePosIni1. The destructor stops the timer
 * before the fields its handler uses are destroyed.
 */
#include "app/Unit1.h"

#include <stdexcept>
#include <string>

#include "app/FormSettings.h"
#include "app/ProgramIcon.h"
#include "app/Resources.h"
#include "platform/files/IniFiles.h"
#include "platform/media/KeyBindings.h"
#include "platform/text/Language.h"

TForm1* Form1 = nullptr;

namespace {
// Items are added in the order of the calls; the returned pointer lets the caller attach OnClick.
TMenuItem* AddItem(TMainMenu* menu, TComponent* owner, const char* name, const char* caption,
                   bool enabled) {
  auto* item = new TMenuItem(owner);
  item->Name = name;
  item->SetCaption(caption);
  item->SetEnabled(enabled);
  menu->Add(item);
  return item;
}

void AddWave(TDXWaveList* list, const char* name) {
  const std::string file = std::string(name) + ".wav";
  const EmbeddedFile* wave = FindResource(file);
  // A missing wave ends the form's construction, rather than shifting the waves after it to wrong
  // indexes.
  if (!wave) throw std::logic_error("the wave " + file + " is not embedded in the program");
  TWaveCollectionItem& item = list->Items.Add();
  item.Name = name;
  item.Wave.assign(wave->data, wave->data + wave->size);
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
  // Set after the font's fields, so the canvas gets the finished font.
  Canvas()->Font = Font;
  Icon = LoadProgramIcon();

  // The top 32 pixels are left for the HUD strip: 32 + 360 = 392, the client height.
  GW1 = CreateControl<TGW>(this, this, "GW1", 0, 32, 384, 360);
  GW1->SetScrnWidth(360);
  GW1->SetScrnHeight(360);
  GW1->SetDizLevel(0);
  GW1->SetFrmInt(60);
  GW1->On_1_TitleInit = [this](TObject* Sender) { GW1_1_TitleInit(Sender); };
  GW1->On_2_TitleJob = [this](TObject* Sender) { GW1_2_TitleJob(Sender); };
  GW1->On_3_MainInit = [this](TObject* Sender) { GW1_3_MainInit(Sender); };
  GW1->On_4_MainJob = [this](TObject* Sender) { GW1_4_MainJob(Sender); };
  GW1->On_6_EndingJob = [this](TObject* Sender) { GW1_6_EndingJob(Sender); };

  DXSound1 = new TDXSound(this);
  DXSound1->Name = "DXSound1";
  DXSound1->AutoInitialize = true;

  DXWaveList1 = new TDXWaveList(this);
  DXWaveList1->Name = "DXWaveList1";
  DXWaveList1->DXSound = DXSound1;
  // The order of WaveNames must match the Wave enum, since PlayWave picks by index: "Ready" is
  // item 2, kWaveReady.
  for (const char* name : WaveNames) AddWave(DXWaveList1, name);

  MainMenu1 = new TMainMenu(this);
  MainMenu1->Name = "MainMenu1";
  R1 = AddItem(MainMenu1, this, "R1", Tr("ﾘﾀｲｱ(&R)"), false);
  TimDef = AddItem(MainMenu1, this, "TimDef", Tr("最高ﾀｲﾑ初期化(&T)"), true);
  Help1 = AddItem(MainMenu1, this, "Help1", Tr("Readmeを読む(&R)"), true);
  About2 = AddItem(MainMenu1, this, "About2", Tr("ﾊﾞｰｼﾞｮﾝ情報(&A)"), true);
  R1->OnClick = [this](TObject* Sender) { R1Click(Sender); };
  TimDef->OnClick = [this](TObject* Sender) { TimDefClick(Sender); };
  Help1->OnClick = [this](TObject* Sender) { Help1Click(Sender); };
  About2->OnClick = [this](TObject* Sender) { About2Click(Sender); };
  Menu = MainMenu1;

  DXInput1 = new TDXInput(this);
  DXInput1->Name = "DXInput1";
  DXInput1->ActiveOnly = true;
  DXInput1->Keyboard.Enabled = true;
  // Loaded before the player's keys, which are applied to the same Assigns further down.
  DXInput1->Keyboard.LoadAssigns(DXInput1KeyAssigns);
  DXInput1->Joystick.Enabled = true;
  DXInput1->Joystick.ID = 0;
  DXInput1->Joystick.DeadZone = {50, 50, 50};
  DXInput1->Joystick.Range = {1000, 1000, 1000};

  Timer1 = new THITimer(this);
  Timer1->Name = "Timer1";
  // Stays stopped here: the handler runs on the timer's own thread and must not enter a form still
  // being built.
  Timer1->SetEnabled(false);
  Timer1->SetInterval(500);
  Timer1->OnTimer = [this](TObject* Sender) { Timer1Timer(Sender); };

  // Last, so that the placement it restores applies to the form as built.
  SavePosIni1 = new TSavePosIni(this);
  SavePosIni1->Name = "SavePosIni1";
  SavePosIni1->ResumeIconic = false;

  // The player's own keys, from the INI file the placement is kept in.
  LoadKeyBindings(DXInput1->Keyboard.Assigns, TIniFile(SavePosIni1->IniFileName()));

  // Called once the components exist and their handlers are attached.
  FinishCreate();
}

TForm1::~TForm1() {
  // Timer1's thread calls into this form: stop it before the form's fields go.
  Timer1->SetEnabled(false);
}
