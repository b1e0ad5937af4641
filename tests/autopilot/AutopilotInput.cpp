#include "tests/autopilot/AutopilotInput.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "app/Unit1.h"

AutopilotInput::AutopilotInput(InputService& inner) : inner_(inner) {
  if (const char* waits = std::getenv("VELMORTA_AUTOPILOT_WAIT")) {
    std::istringstream in(waits);
    for (int wait = 0; in >> wait;) waits_.push_back(wait);
  }
}

bool AutopilotInput::KeyDown(int vk) {
  const bool arrow = vk == vk::Up || vk == vk::Down || vk == vk::Left || vk == vk::Right;
  const bool racing = Form1 && Form1->GW1->Phase() == 4 && Form1->StartCount.load() >= 2;
  if (!racing) {
    // A new race loads its course afresh: the next one gets a pilot of its own.
    if (Form1 && Form1->GW1->Phase() != 4) pilot_.reset();
    return inner_.KeyDown(vk);
  }
  if (!arrow) return inner_.KeyDown(vk);
  if (!pilot_) {
    pilot_.emplace([](int column, int row) {
      return Form1->GW1->MapCell(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row));
    });
    ++races_;
  }
  if (!waits_.empty()) {
    const int wait = waits_[std::min(races_, waits_.size()) - 1];
    const std::int64_t clock = Hundredths(Form1->Race.Time);
    if (clock < wait) return false;
  }
  const AutopilotKeys keys = pilot_->Steer(Form1->Race);
  switch (vk) {
    case vk::Up:
      return keys.up;
    case vk::Down:
      return keys.down;
    case vk::Left:
      return keys.left;
    default:
      return keys.right;
  }
}
