/*
 * Feeds the input to iconv through a fixed buffer, collecting each part, until no input is left;
 * without a converter the bytes come back unchanged.
 */
#include "platform/text/ShiftJis.h"

#include <iconv.h>

#include <cerrno>

namespace {
// An iconv descriptor that is closed on every way out.
class Converter {
 public:
  Converter() : cd_(iconv_open("UTF-8", "CP932")) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  // iconv_open reports failure as -1, not as null.
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};
}  // namespace

std::string ShiftJisToUtf8(std::string_view cp932) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  Converter converter;
  if (!converter.ok()) return std::string(cp932);
  std::string out;
  out.reserve(cp932.size() * 3 / 2 + 4);
  char* in = const_cast<char*>(cp932.data());
  std::size_t in_left = cp932.size();
  char buffer[1024];
  while (in_left > 0) {
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    const std::size_t result = iconv(converter.get(), &in, &in_left, &dst, &dst_left);
    // Appended before the result is checked, as a failed call may already have converted the
    // characters ahead of the bad one.
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (result != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // An invalid or incomplete sequence: show one replacement character and go on after it.
    out += kReplacement;
    // One byte only, so a line break after a stray lead byte is still read.
    ++in;
    --in_left;
    iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}
