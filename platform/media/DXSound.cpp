/*
 * Opens the sound device and hands each wave to it at most once. Waves are loaded when the list
 * has loaded or, if the device was not ready then, by the first Play that finds it initialized.
 */
#include "platform/media/DXSound.h"

#include <stdexcept>

#include "platform/services/Sound.h"

void TDXSound::Initialize() {
  if (opened_) return;
  // Set whatever the outcome, so a failed opening is not tried again.
  opened_ = true;
  initialized_ = TheSound().OpenAudio();
}

void TDXSound::Loaded() {
  TComponent::Loaded();
  if (AutoInitialize && !Designing()) Initialize();
}

void TWaveCollectionItem::Restore() {
  if (restored_ || !list_.DXSound || !list_.DXSound->Initialized()) return;
  // Marked only once a device is there, so earlier calls leave the wave to be loaded later; a
  // failed load is not repeated.
  restored_ = true;
  handle_ = TheSound().LoadWave(Wave.data(), Wave.size());
}

void TWaveCollectionItem::Play(bool Wait) {
  if (Wait) throw std::logic_error("TWaveCollectionItem::Play: waiting for a wave is not offered");
  Restore();
  if (handle_ >= 0 && list_.DXSound && list_.DXSound->Initialized()) TheSound().PlayWave(handle_);
}

TWaveCollectionItem& TWaveCollection::Add() {
  // Each item has its own allocation, so references returned earlier stay valid when the vector
  // grows.
  items_.push_back(std::make_unique<TWaveCollectionItem>(list_));
  return *items_.back();
}

TWaveCollectionItem& TWaveCollection::operator[](int index) {
  if (index < 0 || index >= Count()) {
    throw std::out_of_range("wave list index " + std::to_string(index) + " out of bounds");
  }
  return *items_[static_cast<std::size_t>(index)];
}

void TDXWaveList::Loaded() {
  TComponent::Loaded();
  for (int i = 0; i < Items.Count(); ++i) Items[i].Restore();
}

void TDXWaveList::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == DXSound) DXSound = nullptr;
}
