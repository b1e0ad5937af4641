#include "platform/forms/Classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
  // A component made while its owner's stored settings are applied is one of those settings:
  // it loads with the owner and gets its Loaded call when the owner's loading ends.
  loading_ = owner_ && owner_->Loading();
  if (owner_) owner_->Insert(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) owner_->Remove(this);
}

void TComponent::DestroyComponents() {
  // Each removes itself from the list.
  while (!components_.empty()) delete components_.back();
}

void TComponent::Insert(TComponent* child) {
  components_.push_back(child);
  for (TComponent* c : components_) c->Notification(child, TOperation::opInsert);
}

void TComponent::Remove(TComponent* child) {
  components_.erase(std::remove(components_.begin(), components_.end(), child), components_.end());
  for (TComponent* c : components_) c->Notification(child, TOperation::opRemove);
  Notification(child, TOperation::opRemove);
}

void TComponent::Notification(TComponent*, TOperation) {}

bool TComponent::Destroying() const {
  for (const TComponent* c = this; c; c = c->owner_) {
    if (c->destroying_) return true;
  }
  return false;
}

void TComponent::BeginLoading() {
  loading_ = true;
  for (TComponent* c : components_) c->BeginLoading();
}

void TComponent::EndLoading() {
  // Loaded may create further components, which load too: iterate by index over the live list.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    TComponent* c = components_[i];
    if (c->Loading()) c->EndLoading();
  }
  if (loading_) Loaded();
}
