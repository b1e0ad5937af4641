/*
 * A single index moves forward through the text, shared by the field loop and the blank-skipping
 * lambda.
 */
#include "platform/text/CommaText.h"

namespace {
bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}
}  // namespace

std::vector<std::string> SplitCommaText(std::string_view text) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skip_blanks = [&] {
    while (i < n && IsBlank(text[i])) ++i;
  };

  skip_blanks();
  while (i < n) {
    std::string field;
    if (text[i] == '"') {
      for (++i; i < n; ++i) {
        if (text[i] != '"') {
          field += text[i];
        } else if (i + 1 < n && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    } else {
      // A comma here gives an empty field without moving i; the separator step below passes it, so
      // the loop still advances.
      const std::size_t start = i;
      while (i < n && !IsBlank(text[i]) && text[i] != ',') ++i;
      field.assign(text.substr(start, i - start));
    }
    fields.push_back(std::move(field));

    skip_blanks();
    if (i < n && text[i] == ',') {
      ++i;
      skip_blanks();
      // The loop ends at n, so "a," gets its empty second field here.
      if (i == n) fields.emplace_back();
    }
  }
  return fields;
}
