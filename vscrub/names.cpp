// Escaping of names for the screen and the log.
#include "vscrub/names.h"

#include <cstddef>
#include <cstdint>

namespace {

void put_octal(std::string& out, unsigned char byte) {
    out += '\\';
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

// The length of the well-formed UTF-8 character at p (of at most left bytes) and its code
// point, or 0 when the bytes there are none (overlong forms, surrogates, beyond U+10FFFF).
std::size_t utf8_character(const unsigned char* p, std::size_t left, std::uint32_t& code) {
    std::size_t length;
    std::uint32_t minimum;
    if (p[0] >= 0xC2 && p[0] <= 0xDF) {
        length = 2, minimum = 0x80, code = p[0] & 0x1F;
    } else if (p[0] >= 0xE0 && p[0] <= 0xEF) {
        length = 3, minimum = 0x800, code = p[0] & 0x0F;
    } else if (p[0] >= 0xF0 && p[0] <= 0xF4) {
        length = 4, minimum = 0x10000, code = p[0] & 0x07;
    } else {
        return 0;
    }
    if (left < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (p[i] & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool is_hidden_control(std::uint32_t code) {
    return (code >= 0x80 && code <= 0x9F) ||      // C1: 9Bh is a CSI on many terminals
           code == 0x200E || code == 0x200F ||    // left-to-right and right-to-left marks
           (code >= 0x202A && code <= 0x202E) ||  // embeddings and overrides
           (code >= 0x2066 && code <= 0x2069) ||  // isolates
           code == 0x2028 || code == 0x2029;      // line and paragraph separators
}

}  // namespace

std::string shown_name(const char* name) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(name);
    std::size_t left = 0;
    while (p[left] != 0) ++left;
    while (left > 0) {
        const unsigned char c = *p;
        if (c >= 0x20 && c < 0x7F) {
            if (c == '\\') out += '\\';
            out += static_cast<char>(c);
            ++p, --left;
            continue;
        }
        static constexpr char c_escapes[] = "abtnvfr";  // 07h..0Dh
        if (c >= 0x07 && c <= 0x0D) {
            out += '\\';
            out += c_escapes[c - 0x07];
            ++p, --left;
            continue;
        }
        std::uint32_t code = 0;
        const std::size_t length = c >= 0x80 ? utf8_character(p, left, code) : 0;
        if (length == 0 || is_hidden_control(code)) {
            for (std::size_t i = 0; i < (length == 0 ? 1 : length); ++i) put_octal(out, p[i]);
            const std::size_t used = length == 0 ? 1 : length;
            p += used, left -= used;
            continue;
        }
        out.append(reinterpret_cast<const char*>(p), length);
        p += length, left -= length;
    }
    return out;
}
