// Breaking a line of text into the pieces that fit a width, as an edit control with word wrap
// shows it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The pieces of a UTF-8 line no wider than `width` by `measure` (the width of a text in pixels).
// A piece ends after the last character that fits, never inside a word of ASCII letters, digits
// and signs, which moves to the next piece whole unless it alone fills the piece; Japanese text
// breaks between any two characters. Blanks at a break stay at the end of the piece before it.
// Every piece holds at least one character; an empty line is one empty piece.
std::vector<std::string> WrapLine(std::string_view utf8, int width,
                                  const std::function<int(std::string_view)>& measure);
