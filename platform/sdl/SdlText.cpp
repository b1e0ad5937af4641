#include "platform/sdl/SdlText.h"

#include <cstdio>

#include "platform/sdl/SdlDraw.h"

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

TTF_Font* TextRenderer::Font(const std::string& family, int pixel_size, bool bold) {
  const std::optional<FontFile> file = resolver_.Resolve(family);
  if (!file) {
    if (!reported_) std::fputs("velmorta: no font covering Japanese is installed\n", stderr);
    reported_ = true;
    return nullptr;
  }
  const auto key = std::make_tuple(file->path, file->index, pixel_size, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  // SDL_ttf's point sizes are pixels at its 72 dpi.
  FontHandle font(TTF_OpenFontIndex(file->path.c_str(), pixel_size, file->index));
  if (!font) {
    if (!reported_) {
      std::fprintf(stderr, "velmorta: cannot open the font %s: %s\n", file->path.c_str(),
                   TTF_GetError());
    }
    reported_ = true;
    return nullptr;
  }
  if (bold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
  return (fonts_[key] = std::move(font)).get();
}

SurfaceHandle TextRenderer::Shaded(TTF_Font* font, const std::string& utf8, TColor colour,
                                   TColor background) {
  if (!font || utf8.empty()) return nullptr;
  return SurfaceHandle(
      TTF_RenderUTF8_Shaded(font, utf8.c_str(), SdlColour(colour), SdlColour(background)));
}

int TextRenderer::Width(TTF_Font* font, const std::string& utf8) {
  int width = 0;
  if (font && !utf8.empty()) TTF_SizeUTF8(font, utf8.c_str(), &width, nullptr);
  return width;
}

void TextRenderer::DrawCaption(SDL_Surface* target, TTF_Font* font, const AccessCaption& caption,
                               int x, int y, TColor colour) {
  if (!font || caption.text.empty()) return;
  SurfaceHandle text(TTF_RenderUTF8_Blended(font, caption.text.c_str(), SdlColour(colour)));
  if (!text) return;
  SDL_Rect where{x, y, text->w, text->h};
  SDL_BlitSurface(text.get(), nullptr, target, &where);
  if (caption.mark_begin == std::string::npos) return;
  const int left = Width(font, caption.text.substr(0, caption.mark_begin));
  const int right = Width(font, caption.text.substr(0, caption.mark_end));
  FillRect(target, SDL_Rect{x + left, y + TTF_FontAscent(font) + 1, right - left, 1}, colour);
}
