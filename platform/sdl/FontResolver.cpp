/*
 * Turns a family name into a font file and face index through fontconfig. FontResolver::Resolve
 * goes from the requested family to the names in kJapaneseGothics and then to any font covering
 * Japanese, and keeps the outcome under the requested name. InstalledFamily shares the lookup by
 * name but neither asks for Japanese nor falls back.
 */
#include "platform/sdl/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {
// Monapo and Ume P Gothic have the metrics the fixed layouts were made for (at 16 px: space 5,
// digits 8, kanji 16, "、" 11); the others cover Japanese with other widths.
constexpr const char* kJapaneseGothics[] = {"Monapo", "Ume P Gothic", "IPAPGothic", "VL PGothic",
                                            "Noto Sans CJK JP"};
const auto* const kJapanese = reinterpret_cast<const FcChar8*>("ja");

// FcPatternCreate and FcFontMatch hand their pattern to the caller, so each is held in a Pattern
// that releases it on every return.
struct FreePattern {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, FreePattern>;
struct FreeFontSet {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using FontSet = std::unique_ptr<FcFontSet, FreeFontSet>;

// The language set still belongs to the font's pattern and must not be freed here.
bool CoversJapanese(FcPattern* font) {
  FcLangSet* langs = nullptr;
  return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
         FcLangSetHasLang(langs, kJapanese) == FcLangEqual;
}

bool HasFamily(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  // A font can carry several family names, for instance one per language; the loop ends at the
  // first index without one.
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) {
      return true;
    }
  }
  return false;
}

bool IsProportional(FcPattern* font) {
  // A font that states no spacing leaves the preset value and counts as proportional.
  int spacing = FC_PROPORTIONAL;
  FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
  return spacing == FC_PROPORTIONAL;
}

std::optional<FontFile> FileOf(FcPattern* font) {
  FcChar8* path = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) return std::nullopt;
  int index = 0;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  // The path points into the pattern; FontFile's string copies it, so the result outlives the
  // font.
  return FontFile{reinterpret_cast<const char*>(path), index};
}

// fontconfig always answers with its best match; only an installed font of that very family is
// taken.
Pattern MatchFamily(const std::string& family) {
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // FcFontMatch expects both substitutions to have been made: the configuration's rules first,
  // then defaults for what is still unset.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match || !HasFamily(match.get(), family)) return nullptr;
  return match;
}

std::optional<FontFile> JapaneseFamily(const std::string& family) {
  const Pattern match = MatchFamily(family);
  if (!match || !CoversJapanese(match.get())) return std::nullopt;
  return FileOf(match.get());
}

// Any font covering Japanese, a proportional one first.
std::optional<FontFile> AnyJapanese() {
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_LANG, kJapanese);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // FcFalse keeps the fonts that add no new characters to those before them, so a proportional one
  // further down the list is not trimmed away.
  FontSet fonts(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
  if (!fonts) return std::nullopt;
  // The first pass takes proportional fonts only, the second any spacing; within a pass
  // fontconfig's order decides.
  for (bool proportional_only : {true, false}) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcPattern* font = fonts->fonts[i];
      if (!CoversJapanese(font) || (proportional_only && !IsProportional(font))) continue;
      if (auto file = FileOf(font)) return file;
    }
  }
  return std::nullopt;
}
}  // namespace

std::optional<FontFile> InstalledFamily(const std::string& family) {
  const Pattern match = MatchFamily(family);
  if (!match) return std::nullopt;
  return FileOf(match.get());
}

std::optional<FontFile> FontResolver::Resolve(const std::string& family) {
  // A stored failure is returned too, so a family that found nothing is not searched for again by
  // this resolver.
  if (auto it = cache_.find(family); it != cache_.end()) return it->second;
  std::optional<FontFile> file = JapaneseFamily(family);
  for (const char* gothic : kJapaneseGothics) {
    if (file) break;
    file = JapaneseFamily(gothic);
  }
  if (!file) file = AnyJapanese();
  cache_[family] = file;
  return file;
}
