/*
 * Chooses the cut first and then escapes byte by byte, so the escaped result can be longer than
 * limit.
 */
#include "platform/text/PrintableText.h"

#include <cstdio>

namespace {

bool IsContinuationByte(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

std::string Escaped(unsigned char byte) {
  switch (byte) {
    case '\n':
      return "\\n";
    case '\t':
      return "\\t";
    case '\r':
      return "\\r";
    default:
      break;
  }
  // Bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences whole.
  if (byte >= 0x20 && byte != 0x7F) return std::string(1, static_cast<char>(byte));
  char hex[5];
  std::snprintf(hex, sizeof hex, "\\x%02X", byte);
  return hex;
}

}  // namespace

std::string PrintableText(const std::string& text, std::size_t limit) {
  std::size_t end = text.size();
  if (end > limit) {
    // text[end] is the first byte left out: with limit 4, two three-byte characters are cut back
    // to 3 bytes.
    end = limit;
    while (end > 0 && IsContinuationByte(static_cast<unsigned char>(text[end]))) --end;
  }
  std::string printable;
  for (std::size_t i = 0; i < end; ++i) printable += Escaped(static_cast<unsigned char>(text[i]));
  if (end < text.size()) printable += "... (" + std::to_string(text.size()) + " bytes)";
  return printable;
}
