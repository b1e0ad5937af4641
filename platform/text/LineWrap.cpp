#include "platform/text/LineWrap.h"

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

// The characters from one piece's start, found only as far as a search reaches, so that a long
// line costs in proportion to the pieces' lengths rather than to the rest of the line.
class Characters {
 public:
  Characters(std::string_view text, std::size_t start) : text_(text), start_(start) {}
  // The byte end of the first `count` characters, or npos when the text has fewer.
  std::size_t EndOf(std::size_t count) {
    while (ends_.size() < count) {
      const std::size_t from = ends_.empty() ? start_ : ends_.back();
      if (from >= text_.size()) return std::string_view::npos;
      ends_.push_back(NextCharacter(text_, from));
    }
    return ends_[count - 1];
  }
  std::size_t Found() const { return ends_.size(); }

 private:
  std::string_view text_;
  std::size_t start_;
  std::vector<std::size_t> ends_;
};
}  // namespace

std::vector<std::string> WrapLine(std::string_view utf8, int width,
                                  const std::function<int(std::string_view)>& measure) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  std::size_t guess = 1;  // characters in the piece before: the next is likely as long
  while (start < utf8.size()) {
    Characters chars(utf8, start);
    const auto fits = [&](std::size_t count) {
      return measure(utf8.substr(start, chars.EndOf(count) - start)) <= width;
    };
    // The most characters that fit, at least one: from the guess, widen the step until a
    // piece does not fit or the line ends, then halve the gap between what fits and what not.
    std::size_t fitting = 1;
    std::size_t too_many = 0;  // 0: none known
    bool rest_fits = false;
    for (std::size_t probe = guess, step = 1;; probe = fitting + step, step *= 2) {
      if (chars.EndOf(probe) == std::string_view::npos) probe = chars.Found();
      if (!fits(probe)) {
        too_many = probe;
        break;
      }
      fitting = probe;
      if (chars.EndOf(probe) == utf8.size()) {
        rest_fits = true;
        break;
      }
    }
    if (rest_fits) break;
    if (too_many <= fitting) fitting = 1;  // the guess itself did not fit
    while (too_many - fitting > 1) {
      const std::size_t middle = fitting + (too_many - fitting) / 2;
      (fits(middle) ? fitting : too_many) = middle;
    }
    guess = fitting;

    std::size_t end = chars.EndOf(fitting);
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

int CharacterWidths::operator()(std::string_view utf8) {
  int width = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t end = NextCharacter(utf8, at);
    // A character is at most four bytes of valid UTF-8; longer runs of stray continuation
    // bytes are measured as they come.
    const std::string_view character = utf8.substr(at, end - at);
    if (character.size() > 4) {
      width += measure_(character);
    } else {
      std::uint32_t key = 0;
      for (char c : character) key = key << 8 | static_cast<unsigned char>(c);
      const auto [it, added] = widths_.try_emplace(key, 0);
      if (added) it->second = measure_(character);
      width += it->second;
    }
    at = end;
  }
  return width;
}
