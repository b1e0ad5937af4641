#include "platform/text/Language.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

// A text every catalogue translates: when it comes back untranslated, there is no catalogue.
const char* const kProbe = "はい(&Y)";

Language& Current() {
  static Language language = Language::Japanese;
  return language;
}

std::string& Domain() {
  static std::string domain;
  return domain;
}

// The C library ignores the LANGUAGE variable in the "C" locale, which many desktops and every
// test display run in; C.UTF-8 is always there and lets the variable choose the catalogue. Only
// the messages' category changes: numbers and the rest keep the program's "C" locale.
void LetLanguageVariableChoose() {
  const char* const messages = std::setlocale(LC_MESSAGES, "");
  if (!messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0) {
    std::setlocale(LC_MESSAGES, "C.UTF-8");
  }
}

}  // namespace

std::optional<Language> ParseLanguage(const std::string& code) {
  if (code == "ja") return Language::Japanese;
  if (code == "en") return Language::English;
  return std::nullopt;
}

const char* LanguageCode(Language language) {
  return language == Language::English ? "en" : "ja";
}

Language UseLanguage(Language wanted, const std::string& domain, const std::string& locale_folder) {
  Current() = Language::Japanese;
  if (wanted == Language::Japanese) return Current();
  Domain() = domain;
  const char* const name = Domain().c_str();
  LetLanguageVariableChoose();
  ::setenv("LANGUAGE", LanguageCode(wanted), 1);
  ::bindtextdomain(name, locale_folder.empty() ? "." : locale_folder.c_str());
  ::bind_textdomain_codeset(name, "UTF-8");
  if (std::strcmp(::dgettext(name, kProbe), kProbe) != 0) Current() = wanted;
  return Current();
}

Language CurrentLanguage() {
  return Current();
}

const char* Tr(const char* japanese) {
  if (Current() == Language::Japanese || *japanese == '\0') return japanese;
  return ::dgettext(Domain().c_str(), japanese);
}

std::string Tr(const std::string& japanese) {
  return Tr(japanese.c_str());
}

std::string Format(const std::string& pattern, std::initializer_list<std::string> values) {
  std::string text;
  auto next = values.begin();
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    if (pattern[at] != '%' || at + 1 == pattern.size()) {
      text += pattern[at];
    } else if (pattern[at + 1] == 's') {
      if (next != values.end()) text += *next++;
      ++at;
    } else if (pattern[at + 1] == '%') {
      text += '%';
      ++at;
    } else {
      text += pattern[at];
    }
  }
  return text;
}
