// Text on SDL surfaces with SDL_ttf, laid out as the window system lays it out: fonts by family,
// pixel size and weight, and captions whose '&' marks an underlined access letter (menu items,
// buttons).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/sdl/FontResolver.h"
#include "platform/sdl/SdlGlyphs.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/services/Types.h"

// A caption with its '&' taken out: the text shown and the bytes of the underlined character.
struct AccessCaption {
  std::string text;
  std::size_t mark_begin = std::string::npos;
  std::size_t mark_end = std::string::npos;
};
// "&&" stands for a plain '&'; the first single '&' marks the character after it.
AccessCaption ParseAccessCaption(const std::string& caption);

// A font as the window system draws it. Each character stands at the sum of the advances before
// it, without kerning, so fixed layouts built on those advances hold. Bold is the window system's
// synthetic bold over the regular outline: every advance 1 px wider and every glyph struck a
// second time 1 px to the right. SDL_ttf's own bold keeps the regular advances, which is why it
// is not used. An empty face (no font to be had) measures nothing and draws nothing.
class TextFace {
 public:
  TextFace() = default;
  // outlines: the same face, to set its glyphs on the baseline; nullptr draws SDL_ttf's own.
  TextFace(TTF_Font* font, bool bold, const GlyphOutlines* outlines = nullptr)
      : font_(font), bold_(bold), outlines_(outlines) {}

  explicit operator bool() const { return font_ != nullptr; }
  bool operator==(const TextFace&) const = default;
  bool Bold() const { return bold_; }
  int Height() const { return font_ ? TTF_FontHeight(font_) : 0; }
  int Ascent() const { return font_ ? TTF_FontAscent(font_) : 0; }
  int LineSkip() const { return font_ ? TTF_FontLineSkip(font_) : 0; }

  // The width of the text's box: the sum of its characters' advances.
  int Width(std::string_view utf8) const;
  // The glyphs blended onto the target, the box's top-left corner at (x, y). With a scale above
  // 1 the text is drawn that many times as large, sharp: the glyphs of `large` (this face at
  // scale times its size), each character at scale times the place this face lays it at.
  void Draw(SDL_Surface* target, std::string_view utf8, int x, int y, TColor colour,
            const TextFace* large = nullptr, int scale = 1) const;
  // The text on an opaque box of the background colour, Width() × Height() (times the scale);
  // nullptr when there is nothing to draw.
  SurfaceHandle Shaded(std::string_view utf8, TColor colour, TColor background,
                       const TextFace* large = nullptr, int scale = 1) const;

 private:
  int Advance(char32_t character) const;

  SurfaceHandle Glyph(char32_t character, SDL_Color ink) const;

  TTF_Font* font_ = nullptr;
  bool bold_ = false;
  const GlyphOutlines* outlines_ = nullptr;
};

class TextRenderer {
 public:
  // The family at the pixel (em) size, or an empty face when no font can be had; that is told
  // once, in a message box naming the font packages and on standard error, and the text is
  // then not drawn.
  TextFace Font(const std::string& family, int pixel_size, bool bold);
  // The font of menu bars and message boxes, at a scale times its size.
  TextFace UiFont(int scale = 1) { return Font("ＭＳ Ｐゴシック", 12 * scale, false); }

  // Draws the caption with its top-left corner at (x, y), antialiased onto what is there, and
  // underlines its access character; at a scale as TextFace::Draw does.
  static void DrawCaption(SDL_Surface* target, const TextFace& face, const AccessCaption& caption,
                          int x, int y, TColor colour, const TextFace* large = nullptr,
                          int scale = 1);

 private:
  FontResolver resolver_;
  struct OpenFont {
    FontHandle font;
    std::unique_ptr<GlyphOutlines> outlines;
  };
  std::map<std::tuple<std::string, int, int>, OpenFont> fonts_;
  bool reported_ = false;
};
