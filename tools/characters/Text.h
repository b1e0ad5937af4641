// Text of the pictures, rendered with the game's Japanese font (IPAPGothic, found through
// fontconfig) into coverage masks.
#pragma once

#include <string>

#include "tools/characters/Canvas.h"

class TextMaskRenderer {
 public:
  // Exits with a message when the font cannot be found or opened.
  TextMaskRenderer();
  ~TextMaskRenderer();
  TextMaskRenderer(const TextMaskRenderer&) = delete;
  TextMaskRenderer& operator=(const TextMaskRenderer&) = delete;

  // The UTF-8 text at `pixels` height; `outline` > 0 gives the glyphs grown by that many
  // pixels instead (the mask is then 2 × outline larger each way).
  Mask Render(const std::string& utf8, int pixels, bool bold, int outline) const;

 private:
  std::string font_path_;
};

// Paints text centred on column `centre_x` with its mask's top at `top`: a shadow `shadow`
// pixels down and right, then an outline `outline` pixels wide, then the letters.
struct TextStyle {
  int pixels = 32;
  bool bold = true;
  ColourAt fill = Solid(Rgb{255, 255, 255});
  int outline = 0;
  ColourAt outline_colour = Solid(Rgb{31, 31, 31});
  int shadow = 0;
  ColourAt shadow_colour = Solid(Rgb{31, 31, 31});
};
void DrawText(Canvas& canvas, const TextMaskRenderer& text, const std::string& utf8, int centre_x,
              int top, const TextStyle& style);
