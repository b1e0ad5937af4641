// Breaking a line of text into the pieces that fit a width, as an edit control with word wrap
// shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The pieces of a UTF-8 line no wider than `width` by `measure` (the width of a text in pixels).
// A piece ends after the last character that fits, never inside a word of ASCII letters, digits
// and signs, which moves to the next piece whole unless it alone fills the piece; Japanese text
// breaks between any two characters. Blanks at a break stay at the end of the piece before it.
// Every piece holds at least one character; an empty line is one empty piece.
std::vector<std::string> WrapLine(std::string_view utf8, int width,
                                  const std::function<int(std::string_view)>& measure);

// A measure for WrapLine over a text measure whose width is the sum of its characters' widths
// (a font laid out by advances, without kerning): each distinct character is measured once and
// then looked up, so wrapping a long line costs a lookup per character tried.
class CharacterWidths {
 public:
  explicit CharacterWidths(std::function<int(std::string_view)> measure)
      : measure_(std::move(measure)) {}
  int operator()(std::string_view utf8);

 private:
  std::function<int(std::string_view)> measure_;
  std::unordered_map<std::uint32_t, int> widths_;  // by the character's UTF-8 bytes
};
