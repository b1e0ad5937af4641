// Texts as TextOut puts them on a canvas, kept in the canvas's pixel format: the clock and laps
// strip writes the same few texts at the same places every frame, and a kept text is copied
// instead of laid out and rendered anew. The text last asked for at each place is found again
// without searching the kept texts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlText.h"

class TextCache {
 public:
  // The text in the font and colours on its box, as pixels of `format`, to be put at `place`;
  // rendered by `text` when it is not kept yet. nullptr when there is nothing to draw. With a
  // scale above 1 the text is that many times as large, drawn sharp at that size
  // (TextFace::Shaded).
  SDL_Surface* Rendered(TextRenderer& text, const TFont& font, const std::string& utf8,
                        TColor brush, Uint32 format, int scale, TPoint place);

 private:
  // A bound on the memory kept: more texts than a race writes (its clock shows about 170) at
  // the designed size and at the window's scale.
  static constexpr std::size_t kMaxTexts = 512;
  // More places than a window writes texts at, each once at the designed size and once sharp.
  static constexpr std::size_t kMaxPlaces = 64;
  struct Key {
    std::string font_name;
    int pixel_size;
    bool bold;
    TColor colour;
    TColor brush;
    std::string utf8;
    int scale;
    auto operator<=>(const Key&) const = default;
    // Compared without making a key of them first.
    bool Is(const TFont& font, const std::string& text, TColor box, int at_scale) const {
      return scale == at_scale && utf8 == text && colour == font.Color && brush == box &&
             pixel_size == font.PixelSize() && bold == font.Bold && font_name == font.Name;
    }
  };
  struct Placed {
    TPoint place;
    Key key;
    SDL_Surface* text;  // kept in texts_
  };
  void Forget();

  std::map<Key, SurfaceHandle> texts_;
  std::vector<Placed> placed_;
  Uint32 format_ = SDL_PIXELFORMAT_UNKNOWN;
};
