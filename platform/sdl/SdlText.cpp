#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <cstdio>

#include "platform/forms/Forms.h"
#include "platform/sdl/SdlDraw.h"
#include "platform/services/ProgramName.h"

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// The character that begins at `at`, moving `at` past it; a malformed sequence reads as U+FFFD
// and `at` moves on by one byte.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length - 1 > text.size()) return kReplacement;
  char32_t character = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i - 1]);
    if ((next & 0xC0) != 0x80) return kReplacement;
    character = (character << 6) | (next & 0x3F);
  }
  at += length - 1;
  return character;
}

// Said where the player looks, with SDL's own message box, which needs no font of ours; the
// program then runs on without text.
void TellNoJapaneseFont() {
  std::fprintf(stderr, "%s: no font covering Japanese is installed\n", ProgramName());
  const std::string caption =
      std::string(Application ? Application->Title : ProgramName()) + ": no Japanese font";
  SDL_ShowSimpleMessageBox(
      SDL_MESSAGEBOX_WARNING, caption.c_str(),
      "No font covering Japanese is installed, so the game's menus, buttons and texts\n"
      "cannot be shown. Install one of the Debian packages fonts-monapo,\n"
      "fonts-horai-umefont or fonts-ipafont-gothic (for example:\n"
      "sudo apt-get install fonts-monapo) and start the game again.",
      nullptr);
}

// Calls visit(character, pen) for each character of the text with the pen position of its box,
// advancing by advance(character); returns the width of the whole box.
template <typename Advance, typename Visit>
int Lay(std::string_view utf8, Advance advance, Visit visit) {
  int pen = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t character = NextCharacter(utf8, at);
    visit(character, pen);
    pen += advance(character);
  }
  return pen;
}
}  // namespace

AccessCaption ParseAccessCaption(const std::string& caption) {
  AccessCaption result;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&' || i + 1 == caption.size()) {
      result.text += caption[i];
      continue;
    }
    ++i;
    if (caption[i] == '&') {
      result.text += '&';
      continue;
    }
    // The marked character is one UTF-8 sequence: a lead byte and its continuation bytes.
    std::size_t end = i + 1;
    while (end < caption.size() && (static_cast<unsigned char>(caption[end]) & 0xC0) == 0x80) {
      ++end;
    }
    if (result.mark_begin == std::string::npos) {
      result.mark_begin = result.text.size();
      result.mark_end = result.mark_begin + (end - i);
    }
    result.text.append(caption, i, end - i);
    i = end - 1;
  }
  return result;
}

int TextFace::Advance(char32_t character) const {
  int advance = 0;
  if (TTF_GlyphMetrics32(font_, character, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
    return 0;
  }
  return advance + (bold_ ? 1 : 0);
}

int TextFace::Width(std::string_view utf8) const {
  if (!font_) return 0;
  return Lay(
      utf8, [this](char32_t c) { return Advance(c); }, [](char32_t, int) {});
}

SurfaceHandle TextFace::Glyph(char32_t character, SDL_Color ink) const {
  if (outlines_) return outlines_->Render(font_, character, ink);
  return SurfaceHandle(TTF_RenderGlyph32_Blended(font_, character, ink));
}

void TextFace::Draw(SDL_Surface* target, std::string_view utf8, int x, int y, TColor colour,
                    const TextFace* large, int scale) const {
  if (!font_ || utf8.empty()) return;
  if (!large || !*large || scale < 1) {
    large = this;
    scale = 1;
  }
  TTF_Font* const glyphs = large->font_;
  const SDL_Color ink = SdlColour(colour);
  Lay(
      utf8, [this](char32_t c) { return Advance(c); },
      [&](char32_t character, int pen) {
        if (character == U' ') return;
        SurfaceHandle glyph = large->Glyph(character, ink);
        if (!glyph) return;
        // A glyph reaching left of its pen position is rendered that much further right.
        int left = 0;
        TTF_GlyphMetrics32(glyphs, character, &left, nullptr, nullptr, nullptr, nullptr);
        SDL_Rect where{x + pen * scale + std::min(0, left), y, glyph->w, glyph->h};
        SDL_BlitSurface(glyph.get(), nullptr, target, &where);
        if (!bold_) return;
        // The second strike lies one designed pixel to the right.
        where = SDL_Rect{x + pen * scale + std::min(0, left) + scale, y, glyph->w, glyph->h};
        SDL_BlitSurface(glyph.get(), nullptr, target, &where);
      });
}

SurfaceHandle TextFace::Shaded(std::string_view utf8, TColor colour, TColor background,
                               const TextFace* large, int scale) const {
  if (!font_ || utf8.empty()) return nullptr;
  scale = std::max(1, scale);
  const int width = Width(utf8) * scale;
  const int height = Height() * scale;
  if (width <= 0) return nullptr;
  SurfaceHandle box(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!box) return nullptr;
  FillRect(box.get(), SDL_Rect{0, 0, width, height}, background);
  Draw(box.get(), utf8, 0, 0, colour, large, scale);
  // The box covers what it is copied onto.
  SDL_SetSurfaceBlendMode(box.get(), SDL_BLENDMODE_NONE);
  return box;
}

TextFace TextRenderer::Font(const std::string& family, int pixel_size, bool bold) {
  const std::optional<FontFile> file = resolver_.Resolve(family);
  if (!file) {
    if (!reported_) TellNoJapaneseFont();
    reported_ = true;
    return {};
  }
  const auto key = std::make_tuple(file->path, file->index, pixel_size);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    // SDL_ttf's point sizes are pixels at its 72 dpi.
    FontHandle font(TTF_OpenFontIndex(file->path.c_str(), pixel_size, file->index));
    if (!font) {
      if (!reported_) {
        std::fprintf(stderr, "%s: cannot open the font %s: %s\n", ProgramName(), file->path.c_str(),
                     TTF_GetError());
      }
      reported_ = true;
      return {};
    }
    // Characters stand at their advances, as the window system places them.
    TTF_SetFontKerning(font.get(), 0);
    auto outlines = std::make_unique<GlyphOutlines>(file->path, file->index, pixel_size);
    it = fonts_.emplace(key, OpenFont{std::move(font), std::move(outlines)}).first;
  }
  return TextFace(it->second.font.get(), bold, it->second.outlines.get());
}

void TextRenderer::DrawCaption(SDL_Surface* target, const TextFace& face,
                               const AccessCaption& caption, int x, int y, TColor colour,
                               const TextFace* large, int scale) {
  if (!face || caption.text.empty()) return;
  scale = std::max(1, scale);
  face.Draw(target, caption.text, x, y, colour, large, scale);
  if (caption.mark_begin == std::string::npos) return;
  const std::string_view text = caption.text;
  const int left = face.Width(text.substr(0, caption.mark_begin));
  const int right = face.Width(text.substr(0, caption.mark_end));
  FillRect(
      target,
      SDL_Rect{x + left * scale, y + (face.Ascent() + 1) * scale, (right - left) * scale, scale},
      colour);
}
