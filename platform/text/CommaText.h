// A string list's comma text: the fields of one line of text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits text into fields. Commas or blanks (any byte up to the space) separate fields; blanks
// around a comma belong to no field, so "1, 2" has two fields and "1,,2" three, the middle one
// empty; a comma followed by nothing but blanks ends with one empty field. A field that begins
// with a double quote runs to the next lone quote: inside it commas and blanks are plain
// characters and a doubled quote stands for one quote. Empty text has no field.
std::vector<std::string> SplitCommaText(std::string_view text);
