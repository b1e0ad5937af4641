// Text from outside (a command-line argument, an environment variable) made fit to quote in a
// message line: control characters escaped, and a text too long to read cut short.
#pragma once

#include <cstddef>
#include <string>

// The text with every control byte written as an escape ("\n", "\t", "\r", else "\xNN"), cut
// after limit bytes of it at the start of a character (a UTF-8 sequence is never split) with
// "..." and the whole length in bytes after it.
std::string PrintableText(const std::string& text, std::size_t limit = 64);
