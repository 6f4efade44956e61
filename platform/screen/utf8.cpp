#include "platform/screen/utf8.h"

#include <locale.h>
#include <wchar.h>

namespace screenio::utf8 {

namespace {
bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }
}  // namespace

std::size_t decode(std::string_view s, std::size_t at, char32_t& code) {
  if (at >= s.size()) return 0;
  const auto lead = static_cast<unsigned char>(s[at]);
  std::size_t n;
  char32_t least;  // the smallest code point of this length: anything below is overlong
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    n = 2, least = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    n = 3, least = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    n = 4, least = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (at + n > s.size()) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[at + i]);
    if (!continuation(b)) return 0;
    code = (code << 6) | (b & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

std::size_t char_length(std::string_view s, std::size_t at) {
  char32_t code;
  const std::size_t n = decode(s, at, code);
  return n == 0 ? 1 : n;
}

std::size_t previous_char(std::string_view s, std::size_t at) {
  // Back over continuation bytes to a start whose sequence ends exactly at `at`.
  for (std::size_t back = 1; back <= 4 && back <= at; ++back) {
    if (continuation(static_cast<unsigned char>(s[at - back]))) continue;
    return char_length(s, at - back) == back ? at - back : at - 1;
  }
  return at == 0 ? 0 : at - 1;
}

std::string_view cut(std::string_view text, std::size_t width) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t n = char_length(text, end);
    if (end + n > width) break;
    end += n;
  }
  return text.substr(0, end);
}

std::string fit(std::string_view text, std::size_t width) {
  std::string out(cut(text, width));
  out.append(width - out.size(), ' ');
  return out;
}

int columns(char32_t code) {
  if (code < 0x80) return 1;
  // The C library knows the widths only under a UTF-8 locale; this one is made once and
  // used for the call alone, whatever the program's own locale.
  static const locale_t utf8_locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (utf8_locale == locale_t{}) return 1;
  const locale_t before = uselocale(utf8_locale);
  const int w = wcwidth(static_cast<wchar_t>(code));
  uselocale(before);
  return w < 0 ? 1 : w;
}

int columns(std::string_view text) {
  int total = 0;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code;
    const std::size_t n = decode(text, at, code);
    const int w = n == 0 ? 1 : columns(code);
    total += w == 0 && at == 0 ? 1 : w;  // a mark with nothing before it stands alone
    at += n == 0 ? 1 : n;
  }
  return total;
}

}  // namespace screenio::utf8
