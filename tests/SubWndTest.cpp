/*
 * Checks hooking a form's window procedure. A message sent to a hooked form passes first through
 * the hook's WndProc, which notes its number, and then reaches the form's own procedure, whose
 * result travels back to the sender. The two recording lists together show which route a message
 * took, and SetForm is the call that installs, moves or removes the hook.
 */
#include "components/SubWnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/FakeBackend.h"

namespace {

struct Seen {
  unsigned msg;
  std::uintptr_t wparam;
  std::intptr_t lparam;
};

// A form whose own procedure records what reaches it and answers with a result of its own.
class RecordingForm : public TForm {
 public:
  using TForm::TForm;
  // The result depends on the message number, so a sender that gets ten times that number knows
  // the answer came from here and that the hook returned it unaltered.
  std::intptr_t DefaultWndProc(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override {
    reached.push_back(Seen{msg, wparam, lparam});
    return static_cast<std::intptr_t>(msg) * 10;
  }
  std::vector<Seen> reached;
};

class CountingSubWnd : public TCustomSubWnd {
 public:
  using TCustomSubWnd::TCustomSubWnd;
  std::vector<unsigned> seen;

 protected:
  // Recorded before the base class passes the message on, so the outer message comes first if
  // handling it sends another.
  void WndProc(TMessage& Message) override {
    seen.push_back(Message.Msg);
    TCustomSubWnd::WndProc(Message);
  }
};

TEST(SubWnd, HookingCreatesTheWindowAndPassesEveryMessageOnUnchanged) {
  ScopedFakeBackend fake;
  RecordingForm form(nullptr);
  CountingSubWnd hook(nullptr);
  EXPECT_FALSE(form.HandleAllocated());
  hook.SetForm(&form);
  EXPECT_TRUE(form.HandleAllocated());
  EXPECT_EQ(fake->windows.size(), 1u);

  EXPECT_EQ(SendMessage(&form, WM_SIZE, 3, -4), static_cast<std::intptr_t>(WM_SIZE) * 10);
  EXPECT_EQ(SendMessage(&form, WM_PAINT, 0, 0), static_cast<std::intptr_t>(WM_PAINT) * 10);
  // The exact list also requires that creating the window in SetForm sent nothing through the
  // hook.
  EXPECT_EQ(hook.seen, (std::vector<unsigned>{WM_SIZE, WM_PAINT}));
  ASSERT_EQ(form.reached.size(), 2u);
  EXPECT_EQ(form.reached[0].wparam, 3u);
  EXPECT_EQ(form.reached[0].lparam, -4);

  // Unhooked, the old procedure is back.
  hook.SetForm(nullptr);
  SendMessage(&form, WM_SIZE, 0, 0);
  EXPECT_EQ(hook.seen.size(), 2u);
  EXPECT_EQ(form.reached.size(), 3u);
}

TEST(SubWnd, MovingTheHookToAnotherFormRestoresTheFirst) {
  ScopedFakeBackend fake;
  RecordingForm first(nullptr);
  RecordingForm second(nullptr);
  CountingSubWnd hook(nullptr);
  hook.SetForm(&first);
  hook.SetForm(&second);
  SendMessage(&first, WM_SIZE, 0, 0);
  SendMessage(&second, WM_PAINT, 0, 0);
  // WM_SIZE went to the first form, so its absence here shows that moving the hook took it off
  // that form.
  EXPECT_EQ(hook.seen, (std::vector<unsigned>{WM_PAINT}));
  EXPECT_EQ(first.reached.size(), 1u);
  EXPECT_EQ(second.reached.size(), 1u);
}

TEST(SubWnd, NothingIsHookedAtDesignTime) {
  ScopedFakeBackend fake;
  RecordingForm form(nullptr);
  CountingSubWnd hook(nullptr);
  // Must come before SetForm: the form is then remembered, but neither window nor hook is made.
  hook.SetDesigning(true);
  hook.SetForm(&form);
  EXPECT_EQ(hook.GetForm(), &form);
  EXPECT_FALSE(form.HandleAllocated());
  SendMessage(&form, WM_SIZE, 0, 0);
  EXPECT_TRUE(hook.seen.empty());
  EXPECT_EQ(form.reached.size(), 1u);
}

TEST(SubWnd, AHookedFormThatGoesAwayIsLetGo) {
  ScopedFakeBackend fake;
  TComponent owner(nullptr);
  auto* form = new RecordingForm(&owner);
  auto* hook = new CountingSubWnd(&owner);
  hook->SetForm(form);
  // The hook is still in place while the window is destroyed, which is why it sees WM_DESTROY
  // before its form pointer is cleared.
  delete form;  // its sibling hears of it
  EXPECT_EQ(hook->GetForm(), nullptr);
  EXPECT_EQ(hook->seen, (std::vector<unsigned>{WM_DESTROY}));
  delete hook;  // touches nothing of the form
}

TEST(SubWnd, AHookOwnedByItsFormIsFreedAfterTheWindowWithoutUnhooking) {
  ScopedFakeBackend fake;
  auto* form = new RecordingForm(nullptr);
  // The form owns the hook, so deleting the form frees both and the test must not delete the hook
  // itself.
  auto* hook = new CountingSubWnd(form);
  hook->SetForm(form);
  delete form;
  EXPECT_TRUE(fake->windows.empty());
}

}  // namespace
