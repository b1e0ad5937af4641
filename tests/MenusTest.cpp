// The menu bar's keyboard on the game's own menu, where "ﾘﾀｲｱ(&R)" and "Readmeを読む(&R)" share R:
// a letter of one enabled item runs it, a shared letter moves the highlight, Enter runs the
// highlighted item, Escape leaves the bar; disabled items take no part.
#include "platform/forms/Menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/fake/FakeBackend.h"

namespace {

TEST(MenuItem, AccessKeyIsTheLetterAfterTheFirstSingleAmpersand) {
  const struct {
    const char* caption;
    char key;
  } cases[] = {{"ﾘﾀｲｱ(&R)", 'R'}, {"&about", 'A'},  {"Fish && &Chips", 'C'},
               {"none", 0},       {"trailing&", 0}, {"only &&", 0}};
  for (const auto& c : cases) {
    TMenuItem item(nullptr);
    item.SetCaption(c.caption);
    EXPECT_EQ(item.AccessKey(), c.key) << c.caption;
  }
}

// One key on the bar: an access letter, or Enter, Escape, an arrow.
struct Step {
  std::string key;   // "R", "T", "A", "Enter", "Escape", "Left", "Right"
  const char* runs;  // the name of the item it runs, or nullptr
  int highlighted;   // the highlight after it
};

struct Case {
  const char* name;
  bool retire_enabled;  // R1: in the race and at the ending
  bool reset_enabled;   // TimDef: at the title
  std::vector<Step> steps;
};

class MenuKeys : public ::testing::Test {
 protected:
  ScopedFakeBackend fake;
  TForm1 form{nullptr};
  TMainMenu& menu = *form.MainMenu1;

  TMenuItem* Press(const std::string& key) {
    if (key == "Enter") return menu.Enter();
    if (key == "Escape") {
      menu.LeaveBar();
      return nullptr;
    }
    if (key == "Left" || key == "Right") {
      menu.MoveHighlight(key == "Left" ? -1 : 1);
      return nullptr;
    }
    return menu.AccessKey(key[0]);
  }
};

TEST_F(MenuKeys, SharedLettersHighlightUniqueLettersRunEnterRunsEscapeLeaves) {
  constexpr int none = -1, retire = 0, reset = 1, readme = 2, about = 3;
  const Case cases[] = {
      {"race: R twice, Enter opens the readme",
       true,
       false,
       {{"R", nullptr, retire}, {"R", nullptr, readme}, {"Enter", "Help1", none}}},
      {"race: R once, Enter retires", true, false, {{"R", nullptr, retire}, {"Enter", "R1", none}}},
      {"race: a third R goes round to the first",
       true,
       false,
       {{"R", nullptr, retire}, {"R", nullptr, readme}, {"R", nullptr, retire}}},
      {"race: Escape leaves, Enter then runs nothing",
       true,
       false,
       {{"R", nullptr, retire}, {"Escape", nullptr, none}, {"Enter", nullptr, none}}},
      {"race: a unique letter runs at once, also from a highlight",
       true,
       false,
       {{"A", "About2", none}, {"R", nullptr, retire}, {"A", "About2", none}}},
      {"race: the letter of a disabled item does nothing",
       true,
       false,
       {{"T", nullptr, none}, {"R", nullptr, retire}, {"T", nullptr, retire}}},
      {"title: R belongs to one enabled item and opens the readme at once",
       false,
       true,
       {{"R", "Help1", none}, {"T", "TimDef", none}}},
      {"title: the arrows pass over the disabled item",
       false,
       true,
       {{"Left", nullptr, about},
        {"Right", nullptr, reset},
        {"Right", nullptr, readme},
        {"Left", nullptr, reset},
        {"Left", nullptr, about},
        {"Enter", "About2", none}}},
      {"a letter of no item leaves the highlight where it is",
       true,
       false,
       {{"Q", nullptr, none}, {"R", nullptr, retire}, {"Q", nullptr, retire}}},
  };
  for (const Case& c : cases) {
    form.R1->SetEnabled(c.retire_enabled);
    form.TimDef->SetEnabled(c.reset_enabled);
    menu.LeaveBar();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      TMenuItem* run = Press(step.key);
      const std::string where = std::string(c.name) + ", step " + std::to_string(i + 1);
      if (step.runs) {
        ASSERT_NE(run, nullptr) << where;
        EXPECT_EQ(run->Name, step.runs) << where;
      } else {
        EXPECT_EQ(run, nullptr) << where << " ran " << run->Name;
      }
      EXPECT_EQ(menu.Highlighted(), step.highlighted) << where;
    }
  }
}

TEST_F(MenuKeys, AnItemDisabledWhileHighlightedDoesNotRun) {
  form.R1->SetEnabled(true);
  EXPECT_EQ(menu.AccessKey('R'), nullptr);
  ASSERT_EQ(menu.Highlighted(), 0);
  // The race ends in a retire by the mouse; the title disables the highlighted item.
  form.R1->SetEnabled(false);
  EXPECT_EQ(menu.Enter(), nullptr);
  EXPECT_EQ(menu.Highlighted(), 0);
  // With no enabled item left, the arrows find nothing to move to.
  for (TMenuItem* item : menu.Items()) item->SetEnabled(false);
  menu.MoveHighlight(1);
  EXPECT_EQ(menu.Highlighted(), 0);
}

}  // namespace
