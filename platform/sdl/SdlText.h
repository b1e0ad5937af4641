// Text on SDL surfaces with SDL_ttf: fonts by family, pixel size and weight, and captions whose
// '&' marks an underlined access letter (menu items, buttons).
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/Types.h"
#include "platform/sdl/FontResolver.h"
#include "platform/sdl/SdlHandles.h"

// A caption with its '&' taken out: the text shown and the bytes of the underlined character.
struct AccessCaption {
  std::string text;
  std::size_t mark_begin = std::string::npos;
  std::size_t mark_end = std::string::npos;
};
// "&&" stands for a plain '&'; the first single '&' marks the character after it.
AccessCaption ParseAccessCaption(const std::string& caption);

class TextRenderer {
 public:
  // The family at the pixel (em) size, or nullptr when no font can be had; that is told once
  // on standard error and the text is then not drawn.
  TTF_Font* Font(const std::string& family, int pixel_size, bool bold);
  // The font of menu bars and message boxes.
  TTF_Font* UiFont() { return Font("ＭＳ Ｐゴシック", 12, false); }

  // The text on a solid box of the background colour, as large as the text; nullptr when there
  // is nothing to draw.
  static SurfaceHandle Shaded(TTF_Font* font, const std::string& utf8, TColor colour,
                              TColor background);
  static int Width(TTF_Font* font, const std::string& utf8);
  // Draws the caption with its top-left corner at (x, y), antialiased onto what is there, and
  // underlines its access character.
  static void DrawCaption(SDL_Surface* target, TTF_Font* font, const AccessCaption& caption, int x,
                          int y, TColor colour);

 private:
  FontResolver resolver_;
  std::map<std::tuple<std::string, int, int, bool>, FontHandle> fonts_;
  bool reported_ = false;
};
