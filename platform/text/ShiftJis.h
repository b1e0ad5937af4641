// Conversion of the Shift-JIS text files the game reads (code page 932) to UTF-8.
#pragma once

#include <string>
#include <string_view>

// Converts CP932 bytes to UTF-8. A byte sequence that is not valid CP932 becomes U+FFFD, so a
// damaged file still shows what can be read.
std::string ShiftJisToUtf8(std::string_view cp932);
