// UTF-8 checked, and text cut to a field at a character boundary.
#include <gtest/gtest.h>

#include "horo/input/utf8_text.h"

namespace horo::input {
namespace {

// As the wanted offset, npos stands for a text that is valid throughout.
constexpr auto npos = std::string_view::npos;

TEST(FirstInvalidUtf8, WellFormedAndBrokenSequences) {
    struct Case {
        const char* what;
        std::string_view text;
        std::size_t at;
    };
    // The offset wanted is that of the first byte of the broken sequence, not of the byte that
    // breaks it: "a\xE0\xB4" gives 1, although what is missing would stand at 3. One literal is
    // split before its "a" because a is a hex digit and would otherwise be read as part of the
    // \xB4 escape.
    const Case cases[] = {
        {"ASCII", "Madras", npos},
        {"two, three and four bytes", "\xC3\xA9 \xE0\xB4\x9A \xF0\x9F\x98\x80", npos},
        {"the last code point", "\xF4\x8F\xBF\xBF", npos},
        {"a stray continuation byte", "ab\x80", 2},
        {"a sequence cut short", "a\xE0\xB4", 1},
        {"cut short by the next character",
         "\xE0\xB4"
         "a",
         0},
        {"overlong two bytes (C0)", "\xC0\xAF", 0},
        {"overlong three bytes", "\xE0\x80\xAF", 0},
        {"overlong four bytes", "\xF0\x80\x80\xAF", 0},
        {"a surrogate", "x\xED\xA0\x80", 1},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"F5 never starts a sequence", "\xF5\x80\x80\x80", 0},
        {"Latin-1, not UTF-8", "Jos\xE9", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(first_invalid_utf8(c.text), c.at);
    }
}

TEST(FitToField, CutAtTheLastWholeCharacterAndPaddedInBytes) {
    struct Case {
        const char* what;
        std::string_view text;
        std::size_t width;
        std::string_view want;
        bool cut;
    };
    // ചെന്നൈ (Chennai in Malayalam): six code points of three bytes each.
    const std::string_view chennai =
        "\xE0\xB4\x9A\xE0\xB5\x86\xE0\xB4\xA8\xE0\xB5\x8D\xE0\xB4\xA8\xE0\xB5\x88";
    // Widths count bytes, not characters. A four-byte character after "ab" would end at 6, beyond
    // a width of 5, so it is left out whole and three blanks follow. In "Ravi        " the part
    // beyond the width is blank, so cut stays false.
    const Case cases[] = {
        {"short: padded", "Ravi", 8, "Ravi    ", false},
        {"exact", "Ravindra", 8, "Ravindra", false},
        {"long: cut", "Ravindranath", 8, "Ravindra", true},
        {"only blanks left out", "Ravi        ", 8, "Ravi    ", false},
        {"18 bytes into 16: five whole characters and a blank", chennai, 16,
         std::string_view("\xE0\xB4\x9A\xE0\xB5\x86\xE0\xB4\xA8\xE0\xB5\x8D\xE0\xB4\xA8 ", 16),
         true},
        {"into 17: still five characters, two blanks", chennai, 17,
         std::string_view("\xE0\xB4\x9A\xE0\xB5\x86\xE0\xB4\xA8\xE0\xB5\x8D\xE0\xB4\xA8  ", 17),
         true},
        {"into 18: whole", chennai, 18, chennai, false},
        {"a four-byte character that does not fit", "ab\xF0\x9F\x98\x80", 5, "ab   ", true},
        {"empty", "", 4, "    ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FittedText f = fit_to_field(c.text, c.width);
        // The texts here are all valid UTF-8, as fit_to_field requires.
        EXPECT_EQ(f.text, c.want);
        // Checked apart from the text, so that a wanted string typed with the wrong number of
        // blanks is noticed too.
        EXPECT_EQ(f.text.size(), c.width);
        EXPECT_EQ(f.cut, c.cut);
        // A cut inside a character would leave a broken sequence at the end, which this finds
        // whatever the wanted text says.
        EXPECT_EQ(first_invalid_utf8(f.text), npos);
    }
}

}  // namespace
}  // namespace horo::input
