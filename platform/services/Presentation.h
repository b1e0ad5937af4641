// Text and frames on the screen, and the display's palette.
#pragma once

#include <memory>
#include <string>

#include "platform/present/FrameView.h"
#include "platform/present/Palette.h"
#include "platform/services/Types.h"

class TForm;
class TControl;
struct TFont;

class PresentationService {
 public:
  virtual ~PresentationService() = default;
  // Writes text on the form's client area at (x, y) in the font, on a box of the brush colour.
  // What is written stays until written over, and reaches the screen no later than the next
  // PresentFrame of a control of the same form.
  virtual void TextOut(TForm& form, int x, int y, const std::string& utf8, const TFont& font,
                       TColor brush) = 0;
  // Shows the frame stretched into the control's area at once, with the form's other content.
  virtual void PresentFrame(TControl& control, const FrameView& frame) = 0;
  // The display's palette services.
  virtual PaletteDevice& Display() = 0;
  // Returns nullptr when no palette can be made.
  virtual std::unique_ptr<TLogPalette> CreatePalette(const PaletteEntry* entries, int count) = 0;
};

PresentationService& ThePresentation();
