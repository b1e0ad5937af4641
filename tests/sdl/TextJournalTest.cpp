// The record of a canvas's texts: however a frame's writes repeat or part from the frame
// before's, the canvas made of the writes the record lets through is, wherever it is read and
// at every frame's end, the one every write would have made.
#include "platform/sdl/TextJournal.h"

#include <gtest/gtest.h>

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

// Writes what the record lets through onto `canvas` and counts the writes.
struct Journalled {
  TextJournal journal;
  Canvas canvas = Canvas(64, 0);
  int made = 0;
  void Make(std::span<const TextJournal::Write> writes) {
    for (const TextJournal::Write& write : writes) {
      Write(canvas, *static_cast<Text*>(write.text), write.x);
      ++made;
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
    int made;  // the writes made by the frame's end; -1: not counted
  } frames[] = {
      {"the first strip", Strip(cents, laps), 5},
      {"the same", Strip(cents, laps), 0},
      {"the same again", Strip(cents, laps), 0},
      {"the cents changed", Strip(other_cents, laps), 5},
      {"the same", Strip(other_cents, laps), 0},
      {"the last text changed", Strip(other_cents, other_laps), 5},
      {"only the first two", {{&label, 0}, {&minutes, 0}}, 2},
      {"the strip after them", Strip(other_cents, laps), 3},
      {"read after two texts", read_inside, 2 + 3},
      {"the same, read again there", read_inside, 2 + 3},
      {"a text more", longer, 1},
      {"the same", longer, 0},
      {"nothing written", {}, 0},
      {"the strip after nothing", Strip(cents, laps), 5},
      {"more texts than the record holds", many, 40},
      {"the same", many, -1},
      {"the same again", many, -1},
      {"the strip", Strip(cents, laps), -1},
      {"a text moved", {{&label, 0}, {&minutes, 1}, {&seconds, 5}, {&cents, 8}, {&laps, 20}}, 5},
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
      journalled.Make(journalled.journal.Put(TextJournal::Write{op.x, 0, op.text, nullptr}));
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
      journalled.Make(journalled.journal.Put(TextJournal::Write{op.x, 0, op.text, nullptr}));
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
  EXPECT_EQ(journalled.made, 5);
}
