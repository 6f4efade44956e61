// The screen columns of text in UTF-8, as the C library's UTF-8 locale gives them. The
// characters themselves (decoding, cutting a field) are common/utf8.h.
#pragma once

#include <string_view>

#include "common/utf8.h"

namespace platform::screen::utf8 {

using suite::utf8::char_length;
using suite::utf8::cut;
using suite::utf8::decode;
using suite::utf8::fit;
using suite::utf8::previous_char;

// Screen columns of a code point: 0 for a combining mark (it joins the character before
// it), 2 for a wide (East Asian) character, else 1.
int columns(char32_t code);
// Screen columns of a text (bytes that are not UTF-8 take one column each, and so does a
// combining mark at its start, which has no character to join).
int columns(std::string_view text);

}  // namespace platform::screen::utf8
