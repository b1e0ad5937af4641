// The language of the texts the player reads. Japanese is the game's own and needs nothing;
// English comes from the program's message catalogue (po/en.po, built into
// LOCALE/en/LC_MESSAGES/DOMAIN.mo), whose message ids are the Japanese texts themselves. A text
// the catalogue lacks stays Japanese, and so does everything when the catalogue is missing.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

enum class Language { Japanese, English };

// "ja" and "en", as the INI file and the command line write them.
std::optional<Language> ParseLanguage(const std::string& code);
const char* LanguageCode(Language language);

// Chooses the language of this run from the catalogues named domain in locale_folder. Returns
// the language in use: Japanese when English was wanted and its catalogue cannot be read there.
Language UseLanguage(Language wanted, const std::string& domain, const std::string& locale_folder);
Language CurrentLanguage();

// The text in the language in use; the Japanese text itself in Japanese.
const char* Tr(const char* japanese);
std::string Tr(const std::string& japanese);

// Marks a text for the catalogue where it is named, to be translated where it is shown: a
// constant made before the language is chosen, such as an action FileErrorText translates.
constexpr const char* N_(const char* japanese) {
  return japanese;
}

// A text of the catalogue with "%s" holes, each filled by the next value in turn ("%%" is a
// percent sign): Format(Tr("残り %s 周"), {"3"}).
std::string Format(const std::string& pattern, std::initializer_list<std::string> values);
