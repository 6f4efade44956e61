/*
 * Fills and reads the fixed-width character record field by field, each field being found by its
 * Span, with numbers kept as decimal digits.
 */
#include "birthform/birth_record.h"

#include <algorithm>

#include "common/utf8.h"

namespace birthform {

BirthRecord::BirthRecord() {
    chars_.fill(' ');
    for (int i = 0; i < field::numeric_and_code.width; ++i) {
        chars_[static_cast<std::size_t>(field::numeric_and_code.offset + i)] = '0';
    }
}

int BirthRecord::number(Span s) const {
    int value = 0;
    for (char c : get(s)) value = value * 10 + ((c >= '0' && c <= '9') ? c - '0' : 0);
    return value;
}

void BirthRecord::set_number(Span s, int value) {
    char* p = at(s);
    // Works from the last digit back: 7 in width 3 gives 007, and 1234 in width 2 keeps 34.
    for (int i = s.width - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

void BirthRecord::set_text(Span s, std::string_view value) {
    const std::string fitted = suite::utf8::fit(value, static_cast<std::size_t>(s.width));
    std::copy(fitted.begin(), fitted.end(), at(s));
}

}  // namespace birthform
