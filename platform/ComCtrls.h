// The read-only rich edit: lines of text with a vertical scroll bar.
#pragma once

#include <string>
#include <vector>

#include "platform/Controls.h"

class TRichEdit : public TWinControl {
 public:
  explicit TRichEdit(TComponent* AOwner) : TWinControl(AOwner) {}
  std::vector<std::string> Lines;  // UTF-8
  bool ReadOnly = false;
  bool VertScrollBar = false;
  // Index of the first line shown; the backend moves it for the wheel, the arrows and pages.
  int TopLine = 0;
};
