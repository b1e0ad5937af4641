// The read-only rich edit: lines of text with a vertical scroll bar.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"

class TRichEdit : public TWinControl {
 public:
  explicit TRichEdit(TComponent* AOwner) : TWinControl(AOwner) { SetColor(clWindow); }
  std::vector<std::string> Lines;  // UTF-8
  bool ReadOnly = false;
  bool VertScrollBar = false;
  // The first line shown, counted in lines as shown: a line longer than the control's width is
  // wrapped and shows as several. The backend keeps it within the lines and moves it for the
  // wheel, the scroll bar and the keys.
  int TopLine = 0;
};
