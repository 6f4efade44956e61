// Text in UTF-8 in fixed-width record fields: the characters of a field's bytes, and where
// a text may be cut.
//
// A record's text field holds `width` bytes. A text longer than that is cut at the last
// whole character that fits and padded with blanks to the width in bytes, so that no
// character is split and the fields after it stay in their columns. Bytes that are not
// UTF-8 count as characters of one byte each.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace suite::utf8 {

// The length of the well-formed UTF-8 sequence at s[at] (1 to 4; an ASCII byte is 1), or 0
// when the bytes there are no such sequence (a stray continuation byte, an overlong form,
// a surrogate, beyond U+10FFFF, or cut short); `code` receives its code point.
inline std::size_t decode(std::string_view s, std::size_t at, char32_t& code) {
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
        if ((b & 0xC0) != 0x80) return 0;
        code = (code << 6) | (b & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

// The length of the character at s[at]: its sequence, or 1 for a byte that starts none.
inline std::size_t char_length(std::string_view s, std::size_t at) {
    char32_t code;
    const std::size_t n = decode(s, at, code);
    return n == 0 ? 1 : n;
}

// Where the character before s[at] starts (0 at the beginning): back over continuation
// bytes to a start whose sequence ends exactly at `at`, else one byte back.
inline std::size_t previous_char(std::string_view s, std::size_t at) {
    for (std::size_t back = 1; back <= 4 && back <= at; ++back) {
        if ((static_cast<unsigned char>(s[at - back]) & 0xC0) == 0x80) continue;
        return char_length(s, at - back) == back ? at - back : at - 1;
    }
    return at == 0 ? 0 : at - 1;
}

// The longest beginning of `text` of at most `width` bytes that ends between characters.
inline std::string_view cut(std::string_view text, std::size_t width) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t n = char_length(text, end);
        if (end + n > width) break;
        end += n;
    }
    return text.substr(0, end);
}

// `text` cut to `width` bytes and padded with blanks to exactly `width` bytes.
inline std::string fit(std::string_view text, std::size_t width) {
    std::string out(cut(text, width));
    out.append(width - out.size(), ' ');
    return out;
}

}  // namespace suite::utf8
