#include "platform/forms/Forms.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/fake/FakeBackend.h"
#include "platform/forms/ExtCtrls.h"

namespace {

// Records the loading phase it sees and what its owner still is when it goes.
class Probe : public TComponent {
 public:
  Probe(TComponent* owner, bool* owner_was_form, bool* window_gone)
      : TComponent(owner), owner_was_form_(owner_was_form), window_gone_(window_gone) {}
  ~Probe() override {
    auto* form = dynamic_cast<TForm*>(Owner());
    *owner_was_form_ = form != nullptr;
    *window_gone_ = form && !form->HandleAllocated();
  }
  void Loaded() override {
    loaded_while_loading = Loading();
    TComponent::Loaded();
  }
  bool loaded_while_loading = false;

 private:
  bool* owner_was_form_;
  bool* window_gone_;
};

class ProbedForm : public TForm {
 public:
  ProbedForm(TComponent* owner, bool* owner_was_form, bool* window_gone) : TForm(owner) {
    probe = new Probe(this, owner_was_form, window_gone);
    loading_before = probe->Loading();
    FinishCreate();
  }
  Probe* probe;
  bool loading_before = false;
};

TEST(Form, ComponentsMadeWithTheFormAreLoadedWithIt) {
  ScopedFakeBackend fake;
  bool owner_was_form = false;
  bool window_gone = false;
  ProbedForm form(nullptr, &owner_was_form, &window_gone);
  EXPECT_TRUE(form.loading_before);
  EXPECT_TRUE(form.probe->loaded_while_loading);
  EXPECT_FALSE(form.probe->Loading());
  EXPECT_FALSE(form.Loading());
}

TEST(Form, OwnedComponentsGoAfterTheWindowWhileTheOwnerIsStillAForm) {
  ScopedFakeBackend fake;
  bool owner_was_form = false;
  bool window_gone = false;
  auto* form = new ProbedForm(nullptr, &owner_was_form, &window_gone);
  form->Handle();
  delete form;
  EXPECT_TRUE(owner_was_form);
  EXPECT_TRUE(window_gone);
}

// Makes the form's window procedure fail on WM_DESTROY, as a save on closing can.
void FailOnDestroy(TForm* form) {
  SetWindowProc(form, [](HWND, unsigned msg, std::uintptr_t, std::intptr_t) -> std::intptr_t {
    if (msg == WM_DESTROY) throw std::runtime_error("cannot save");
    return 0;
  });
}

TEST(Form, AFailureOnTheDestroyMessageIsReportedAndTheWindowStillGoes) {
  ScopedFakeBackend fake;
  TApplication application;
  TForm* form = nullptr;
  application.CreateForm(form);
  form->Show();
  FailOnDestroy(form);
  delete form;
  ASSERT_EQ(fake->boxes.size(), 1u);
  EXPECT_EQ(fake->boxes[0].text, "cannot save");
  EXPECT_TRUE(fake->windows.empty());
  EXPECT_EQ(fake->quits, 1);  // it was the main form: the program ends
}

// A form whose timer handler uses a field of the derived form.
class TimedForm : public TForm {
 public:
  explicit TimedForm(TComponent* owner) : TForm(owner) {
    timer = new TTimer(this);
    timer->SetInterval(1);
    timer->OnTimer = [this](TObject*) { ticks.push_back(1); };
    FinishCreate();
  }
  TTimer* timer;
  std::vector<int> ticks;
};

TEST(Form, ABoxOpenedByTheDestroyMessageFiresOnlyTimersOfLiveOwners) {
  ScopedFakeBackend fake;
  TApplication application;
  TimedForm* form = nullptr;
  application.CreateForm(form);
  form->Show();
  FailOnDestroy(form);
  TComponent other_owner(nullptr);
  auto* other = new TTimer(&other_owner);
  other->SetInterval(1);
  int other_fired = 0;
  other->OnTimer = [&](TObject*) { ++other_fired; };
  int fired_in_box = -1;
  fake->while_box_open = [&] { fired_in_box = TTimer::FireDue(fake->now + 1000); };
  delete form;
  ASSERT_EQ(fake->boxes.size(), 1u);
  EXPECT_EQ(fired_in_box, 1);
  EXPECT_EQ(other_fired, 1);
}

TEST(Form, PositionDesignedLeavesThePlacementAlone) {
  ScopedFakeBackend fake;
  TForm form(nullptr);
  form.Width = 400;
  form.Height = 300;
  form.Show();
  EXPECT_EQ(fake->placements.count(&form), 0u);
}

}  // namespace

// A control's form is the nearest form it lies in, itself for a form, none for a control that
// lies in no form; a form on a panel of another form is its own. A control's rectangle in its
// form adds the places of the controls between, not the form's own.
TEST(Form, AControlsFormIsTheNearestFormItLiesIn) {
  ScopedFakeBackend fake;
  TForm outer(nullptr);
  TPanel panel(nullptr);
  TForm inner(nullptr);
  TPanel inner_panel(nullptr);
  TImage image(nullptr);
  TImage loose(nullptr);
  TPanel unplaced(nullptr);
  panel.SetParent(&outer);
  inner.SetParent(&panel);
  inner_panel.SetParent(&inner);
  image.SetParent(&inner_panel);
  loose.SetParent(&unplaced);
  EXPECT_EQ(outer.ParentForm(), &outer);
  EXPECT_EQ(panel.ParentForm(), &outer);
  EXPECT_EQ(inner.ParentForm(), &inner);
  EXPECT_EQ(inner_panel.ParentForm(), &inner);
  EXPECT_EQ(image.ParentForm(), &inner);
  EXPECT_EQ(loose.ParentForm(), nullptr);
  EXPECT_EQ(unplaced.ParentForm(), nullptr);
  inner.SetBounds(100, 200, 50, 50);
  inner_panel.SetBounds(10, 20, 30, 30);
  image.SetBounds(1, 2, 3, 4);
  EXPECT_EQ(image.RectInForm(), (TRect{11, 22, 14, 26}));
  EXPECT_EQ(inner.RectInForm(), (TRect{0, 0, 50, 50}));
  image.SetParent(nullptr);
  loose.SetParent(nullptr);
  inner_panel.SetParent(nullptr);
  inner.SetParent(nullptr);
  panel.SetParent(nullptr);
}
