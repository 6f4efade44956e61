// UTF-8 text for the sheet's fixed-width fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace horo::input {

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence
// (a stray continuation byte, a sequence cut short, an overlong form, a surrogate, a code
// point beyond U+10FFFF, the bytes C0, C1, F5..FF), or npos when the text is valid.
std::size_t first_invalid_utf8(std::string_view text);

// Text made exactly `width` bytes: cut after the last whole character that fits (never
// inside a multi-byte sequence), then padded with blanks. `cut` says whether anything
// other than trailing blanks was left out. The text must be valid UTF-8.
struct FittedText {
    std::string text;
    bool cut = false;
};
FittedText fit_to_field(std::string_view text, std::size_t width);

}  // namespace horo::input
