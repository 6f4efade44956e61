// Text in UTF-8 on the forms: the characters of a field's bytes, where a text may be cut,
// and how many screen columns a character takes.
//
// A record's text field holds `width` bytes. A text longer than that is cut at the last
// whole character that fits and padded with blanks to the width in bytes, so that no
// character is split and the fields after it stay in their columns. Bytes that are not
// UTF-8 count as characters of one byte each.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace screenio::utf8 {

// The length of the well-formed UTF-8 sequence at s[at] (1 to 4; an ASCII byte is 1), or 0
// when the bytes there are no such sequence (a stray continuation byte, an overlong form,
// a surrogate, beyond U+10FFFF, or cut short); `code` receives its code point.
std::size_t decode(std::string_view s, std::size_t at, char32_t& code);

// The length of the character at s[at]: its sequence, or 1 for a byte that starts none.
std::size_t char_length(std::string_view s, std::size_t at);
// Where the character before s[at] starts (0 at the beginning).
std::size_t previous_char(std::string_view s, std::size_t at);

// The longest beginning of `text` of at most `width` bytes that ends between characters.
std::string_view cut(std::string_view text, std::size_t width);
// `text` cut to `width` bytes and padded with blanks to exactly `width` bytes.
std::string fit(std::string_view text, std::size_t width);

// Screen columns of a code point: 0 for a combining mark (it joins the character before
// it), 2 for a wide (East Asian) character, else 1; as the C library's UTF-8 locale says.
int columns(char32_t code);
// Screen columns of a text (bytes that are not UTF-8 take one column each, and so does a
// combining mark at its start, which has no character to join).
int columns(std::string_view text);

}  // namespace screenio::utf8
