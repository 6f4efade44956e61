#include "platform/screen/utf8.h"

#include <locale.h>
#include <wchar.h>

namespace platform::screen::utf8 {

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

}  // namespace platform::screen::utf8
