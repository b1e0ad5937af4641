// Texts as TextOut puts them on a canvas, kept in the canvas's pixel format: the clock and laps
// strip writes the same few texts at the same places every frame, and a kept text is copied
// instead of laid out and rendered anew. The two texts last asked for at each place (the clock
// writes its label and then the minutes over it at one place) are found again without searching
// the kept texts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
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
  // The same text when it is kept already, else nullptr; lets no kept text go.
  SDL_Surface* Kept(const TFont& font, const std::string& utf8, TColor brush, Uint32 format,
                    int scale, TPoint place);

 private:
  // A bound on the memory kept: more texts than a race writes (its clock shows about 170) at
  // the designed size and at the window's scale.
  static constexpr std::size_t kMaxTexts = 512;
  // More than a window's places hold: two texts at each, at the designed size and sharp.
  static constexpr std::size_t kMaxPlaced = 64;
  static constexpr int kTextsPerPlace = 2;
  // A text asked for, found among the kept ones in the keys' order without copying its strings
  // into a key: the race's cents change every frame. The order looks at the numbers first and
  // at the font's name last, as the kept texts mostly share their font and differ in their
  // words.
  struct Asked {
    const TFont& font;
    const std::string& utf8;
    TColor brush;
    int scale;
    auto Order() const {
      return std::make_tuple(scale, font.PixelSize(), font.Color, brush, font.Bold, std::cref(utf8),
                             std::cref(font.Name));
    }
  };
  struct Key {
    std::string font_name;
    int pixel_size;
    bool bold;
    TColor colour;
    TColor brush;
    std::string utf8;
    int scale;
    // The order of the kept texts.
    auto Order() const { return std::tie(scale, pixel_size, colour, brush, bold, utf8, font_name); }
    bool Is(const Asked& asked) const { return Order() == asked.Order(); }
  };
  struct InOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.Order() < b.Order();
    }
  };
  struct Placed {
    TPoint place;
    const Key* key;      // of texts_
    SDL_Surface* text;   // kept in texts_
    std::uint64_t used;  // the ask that last found it: the older of a place's texts gives way
  };
  void Forget();
  // Keeps the text as asked for at the place, in the stead of the older one there.
  void Place(TPoint place, const Key* key, SDL_Surface* text);

  std::map<Key, SurfaceHandle, InOrder> texts_;
  std::vector<Placed> placed_;
  std::uint64_t asks_ = 0;
  Uint32 format_ = SDL_PIXELFORMAT_UNKNOWN;
};
