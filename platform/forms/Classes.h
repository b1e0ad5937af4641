// Components: objects owned by a parent component that frees them, with a name, a loading
// phase (the form's stored settings being applied) and a design mode in which they stay inert.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Types.h"

class TForm;

enum class TOperation { opInsert, opRemove };

// An object is not of the class it was taken for (a component whose owner must be a form, say).
class EInvalidCast : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  const std::vector<TComponent*>& Components() const { return components_; }

  std::string Name;

  // True while the component is edited in a form designer; never set by the game itself.
  bool Designing() const { return designing_; }
  void SetDesigning(bool value) { designing_ = value; }
  // True while the owner's stored settings are being applied (between BeginLoading and Loaded).
  bool Loading() const { return loading_; }
  // True once this component or one of its owners has begun to go away: its parts may be gone
  // already, so it must not run the program's code any more (a timer does not fire).
  bool Destroying() const;

  // Marks this component and everything it owns as loading.
  void BeginLoading();
  // Ends loading: calls Loaded on every owned component in creation order, then on this one.
  void EndLoading();
  virtual void Loaded() { loading_ = false; }

  // Told to every component owned by the same owner when a component joins or leaves.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

  // This component as a form, if it is one: asked every frame, cheaper than a dynamic cast.
  virtual const TForm* AsForm() const { return nullptr; }
  TForm* AsForm() { return const_cast<TForm*>(std::as_const(*this).AsForm()); }

 protected:
  // Frees the owned components, last created first. A derived class calls it from its own
  // destructor when its components must still see it as what it is.
  void DestroyComponents();
  // Called first by a base-class destructor that still passes messages to the program's code
  // while the derived parts are gone.
  void BeginDestroying() { destroying_ = true; }

 private:
  void Insert(TComponent* child);
  void Remove(TComponent* child);

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  bool designing_ = false;
  bool loading_ = false;
  bool destroying_ = false;
};
