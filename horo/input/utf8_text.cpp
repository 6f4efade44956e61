#include "horo/input/utf8_text.h"

namespace horo::input {

namespace {

// The length of the well-formed sequence starting at text[i], or 0 (RFC 3629 table 3-7:
// the second byte's range depends on the first byte).
std::size_t sequence_length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) lo = 0x90;  // no overlong forms
        if (b0 == 0xF4) hi = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (i + n > text.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

std::size_t first_invalid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequence_length(text, i);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

FittedText fit_to_field(std::string_view text, std::size_t width) {
    std::size_t end = 0;  // after the last whole character that fits
    while (end < text.size()) {
        const std::size_t n = sequence_length(text, end);
        if (n == 0 || end + n > width) break;
        end += n;
    }
    FittedText out;
    out.cut = text.substr(end).find_first_not_of(' ') != std::string_view::npos;
    out.text.assign(text.substr(0, end));
    out.text.resize(width, ' ');
    return out;
}

}  // namespace horo::input
