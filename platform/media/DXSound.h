// The sound components of the DX pack: the sound device TDXSound and the list of named waves
// TDXWaveList that plays through it.
//
// Every wave plays once per request (never looped) and without a limit on copies: playing an
// item starts a fresh copy at once and never cuts off the copies still sounding.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Classes.h"

class TDXSound : public TComponent {
 public:
  explicit TDXSound(TComponent* AOwner) : TComponent(AOwner) {}

  // Open the device when the owner's stored settings have been applied.
  bool AutoInitialize = false;

  // Opens the sound device once. Without one the component stays uninitialized and every wave
  // played through it is silent; the backend says so on standard error.
  void Initialize();
  bool Initialized() const { return initialized_; }

  void Loaded() override;

 private:
  bool opened_ = false;
  bool initialized_ = false;
};

class TDXWaveList;

// One named wave: a complete RIFF WAVE file.
class TWaveCollectionItem {
 public:
  explicit TWaveCollectionItem(TDXWaveList& list) : list_(list) {}
  TWaveCollectionItem(const TWaveCollectionItem&) = delete;
  TWaveCollectionItem& operator=(const TWaveCollectionItem&) = delete;

  std::string Name;
  std::vector<std::uint8_t> Wave;

  // Starts a fresh copy at once through the list's sound device (silent without one). Playing
  // without waiting is the one mode offered; Wait true raises std::logic_error.
  void Play(bool Wait);
  // Hands the wave to the sound device, once; done by the first Play at the latest.
  void Restore();

 private:
  TDXWaveList& list_;
  int handle_ = -1;
  bool restored_ = false;
};

class TWaveCollection {
 public:
  explicit TWaveCollection(TDXWaveList& list) : list_(list) {}
  TWaveCollectionItem& Add();
  int Count() const { return static_cast<int>(items_.size()); }
  // Raises std::out_of_range for an index outside 0 .. Count() - 1.
  TWaveCollectionItem& operator[](int index);

 private:
  TDXWaveList& list_;
  std::vector<std::unique_ptr<TWaveCollectionItem>> items_;
};

class TDXWaveList : public TComponent {
 public:
  explicit TDXWaveList(TComponent* AOwner) : TComponent(AOwner), Items(*this) {}

  // The device the waves play through; cleared when that component goes.
  TDXSound* DXSound = nullptr;
  TWaveCollection Items;

  // Hands every wave to an initialized device, so the first play of each starts without delay.
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
};
