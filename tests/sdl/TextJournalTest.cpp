// The record of a canvas's texts: however a frame's writes repeat or part from the frame
// before's, the canvas made of the writes the record lets through, the ones left out made again
// only where it says, is, wherever it is read and at every frame's end, the one every write
// would have made.
#include "platform/sdl/TextJournal.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {
// A canvas of one row; a text covers `width` cells from its place with its value.
struct Text {
  int width;
  int value;
};
Text label{12, 1}, minutes{2, 2}, seconds{2, 3}, cents{2, 4}, other_cents{3, 5}, laps{6, 6},
    other_laps{4, 7};

struct Op {
  Text* text;  // nullptr: the canvas is read
  int x = 0;
};
const Op kRead{nullptr};

using Canvas = std::vector<int>;
void Write(Canvas& canvas, const Text& text, int x) {
  for (int i = x; i < x + text.width && i < static_cast<int>(canvas.size()); ++i)
    canvas[i] = text.value;
}

TextJournal::Write Journal(Text& text, int x) {
  return TextJournal::Write{{x, 0, text.width, 1}, &text, nullptr};
}

// Writes what the record lets through onto `canvas`, the writes left out only inside the part
// it names, and counts the cells written.
struct Journalled {
  TextJournal journal;
  Canvas canvas = Canvas(64, 0);
  int made = 0;
  void Make(const TextJournal::Writes& writes) {
    for (std::size_t i = 0; i < writes.writes.size(); ++i) {
      const TextJournal::Write& write = writes.writes[i];
      const auto& text = *static_cast<Text*>(write.text);
      int from = write.area.x, to = write.area.x + text.width;
      if (i < writes.clipped) {
        from = std::max(from, writes.within.x);
        to = std::min(to, writes.within.x + writes.within.w);
      }
      for (int cell = from; cell < to && cell < static_cast<int>(canvas.size()); ++cell) {
        canvas[cell] = text.value;
        ++made;
      }
    }
  }
};

std::vector<Op> Strip(Text& cent, Text& lap) {
  return {{&label, 0}, {&minutes, 0}, {&seconds, 5}, {&cent, 8}, {&lap, 20}};
}
}  // namespace

TEST(TextJournal, TheCanvasIsWhatEveryWriteWouldHaveMade) {
  std::vector<Op> many;
  for (int i = 0; i < 40; ++i) many.push_back({i % 2 ? &cents : &other_cents, i});
  std::vector<Op> read_inside = Strip(other_cents, laps);
  read_inside.insert(read_inside.begin() + 2, kRead);
  std::vector<Op> longer = Strip(other_cents, laps);
  longer.push_back({&other_laps, 22});
  const struct {
    const char* what;
    std::vector<Op> ops;
    int made;  // the cells written by the frame's end; -1: not counted
  } frames[] = {
      {"the first strip", Strip(cents, laps), 12 + 2 + 2 + 2 + 6},
      {"the same", Strip(cents, laps), 0},
      {"the same again", Strip(cents, laps), 0},
      // The label again where the cents and the laps were (8 to 26), then those two.
      {"the cents changed", Strip(other_cents, laps), 4 + 3 + 6},
      {"the same", Strip(other_cents, laps), 0},
      {"the last text changed", Strip(other_cents, other_laps), 4},
      // Where the seconds, cents and laps were (5 to 24): the label's cells there alone.
      {"only the first two", {{&label, 0}, {&minutes, 0}}, 7},
      {"the strip after them", Strip(other_cents, laps), 2 + 3 + 6},
      // The label and the minutes again where the seconds, cents and laps were.
      {"read after two texts", read_inside, 7 + 2 + 3 + 6},
      {"the same, read again there", read_inside, 7 + 2 + 3 + 6},
      {"a text more", longer, 4},
      {"the same", longer, 0},
      {"nothing written", {}, 0},
      // The label where the other cents and laps were (8 to 26), then the cents and laps.
      {"the strip after nothing", Strip(cents, laps), 4 + 2 + 6},
      {"more texts than the record holds", many, -1},
      {"the same", many, -1},
      {"the same again", many, -1},
      {"the strip", Strip(cents, laps), -1},
      // From the minutes on (0 to 26): the label whole, then the rest.
      {"a text moved",
       {{&label, 0}, {&minutes, 1}, {&seconds, 5}, {&cents, 8}, {&laps, 20}},
       12 + 2 + 2 + 2 + 6},
  };
  Journalled journalled;
  Canvas every(64, 0);
  for (const auto& frame : frames) {
    SCOPED_TRACE(frame.what);
    journalled.made = 0;
    for (const Op& op : frame.ops) {
      if (!op.text) {
        journalled.Make(journalled.journal.Settle());
        ASSERT_EQ(journalled.canvas, every);
        continue;
      }
      Write(every, *op.text, op.x);
      journalled.Make(journalled.journal.Put(Journal(*op.text, op.x)));
    }
    journalled.Make(journalled.journal.EndFrame());
    ASSERT_EQ(journalled.canvas, every);
    if (frame.made >= 0) {
      EXPECT_EQ(journalled.made, frame.made);
    }
  }
}

// A canvas changed otherwise (made anew, its texts let go): once the record is forgotten, no
// write is left out for having been made before.
TEST(TextJournal, AForgottenRecordLeavesNothingOut) {
  Journalled journalled;
  Canvas every(64, 0);
  const auto frame = [&] {
    journalled.made = 0;
    for (const Op& op : Strip(cents, laps)) {
      Write(every, *op.text, op.x);
      journalled.Make(journalled.journal.Put(Journal(*op.text, op.x)));
    }
    journalled.Make(journalled.journal.EndFrame());
  };
  frame();
  frame();
  ASSERT_EQ(journalled.made, 0);
  journalled.journal.Forget();
  journalled.canvas.assign(64, 0);
  every.assign(64, 0);
  frame();
  EXPECT_EQ(journalled.canvas, every);
  EXPECT_EQ(journalled.made, 12 + 2 + 2 + 2 + 6);
}
