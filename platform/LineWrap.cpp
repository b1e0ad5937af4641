/*
 * Breaks greedily: each piece grows by one character while it still fits, then backs up to the
 * start of a word it would cut and takes in the blanks that follow. Offsets count bytes, but steps
 * go by whole UTF-8 characters.
 */
#include "platform/LineWrap.h"

namespace {
bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t NextCharacter(std::string_view text, std::size_t at) {
  ++at;
  while (at < text.size() && IsContinuationByte(text[at])) ++at;
  return at;
}

bool IsWordByte(char c) {
  return c > ' ' && static_cast<unsigned char>(c) < 0x7F;
}
}  // namespace

std::vector<std::string> WrapLine(std::string_view utf8, int width,
                                  const std::function<int(std::string_view)>& measure) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < utf8.size() && measure(utf8.substr(start)) > width) {
    std::size_t end = NextCharacter(utf8, start);
    for (std::size_t next = end; next < utf8.size(); next = NextCharacter(utf8, next)) {
      const std::size_t longer = NextCharacter(utf8, next);
      if (measure(utf8.substr(start, longer - start)) > width) break;
      end = longer;
    }
    // With a width of 4 and each character 1 wide, "ab cd" fits up to "ab c"; that cut would split
    // "cd", so end moves from 4 back to 3, giving "ab " and "cd".
    if (end < utf8.size() && IsWordByte(utf8[end - 1]) && IsWordByte(utf8[end])) {
      std::size_t word = end;
      while (word > start && IsWordByte(utf8[word - 1])) --word;
      if (word > start) end = word;
    }
    while (end < utf8.size() && utf8[end] == ' ') ++end;
    pieces.emplace_back(utf8.substr(start, end - start));
    start = end;
  }
  if (start < utf8.size() || pieces.empty()) pieces.emplace_back(utf8.substr(start));
  return pieces;
}
