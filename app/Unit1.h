// TForm1, the main form: the game window, sound, the menu bar, input, the start timer and the
// handlers of the game.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "components/HTimer.h"
#include "engine/TGameB.h"
#include "platform/DXInput.h"
#include "platform/DXSound.h"
#include "platform/Forms.h"
#include "platform/Menus.h"

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* AOwner);
  ~TForm1() override;

  TGW* GW1 = nullptr;
  TDXSound* DXSound1 = nullptr;
  TDXWaveList* DXWaveList1 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* R1 = nullptr;
  TMenuItem* TimDef = nullptr;
  TMenuItem* Help1 = nullptr;
  TMenuItem* About2 = nullptr;
  TDXInput* DXInput1 = nullptr;
  THITimer* Timer1 = nullptr;

  // Runs on Timer1's thread.
  void Timer1Timer(TObject* Sender);

  // The start sequence's state: advanced by Timer1Timer, read by the race on the main thread.
  std::atomic<std::int32_t> StartCount{0};
};

extern TForm1* Form1;

// The names of DXWaveList1's waves, in the order the game plays them by index; each is the
// embedded file of that name with ".wav".
constexpr std::array<const char*, 6> WaveNames = {"Kabe", "Car", "Ready", "Go", "Uiin", "Yeah"};

// DXInput1's key table in its stored form.
extern const std::array<std::uint8_t, KeyAssignsBytes> DXInput1KeyAssigns;
