// UTF-8 on the forms: where a text is cut, how many columns it takes, how the in-memory
// screen holds it.
#include <gtest/gtest.h>

#include <string>

#include "platform/screen/cells.h"
#include "platform/screen/utf8.h"

namespace platform::screen {
namespace {

// Malayalam "chennai": six code points of three bytes; the virama (U+0D4D) combines.
const std::string kChennai =
    "\xe0\xb4\x9a\xe0\xb5\x86\xe0\xb4\xa8\xe0\xb5\x8d\xe0\xb4\xa8\xe0\xb5\x88";
const std::string kE = "\xc3\xa9";              // é, two bytes
const std::string kWide = "\xe4\xb8\xad";       // 中, three bytes, two columns
const std::string kAcute = "\xcc\x81";          // combining acute accent
const std::string kSmile = "\xf0\x9f\x98\x80";  // four bytes, two columns

TEST(Utf8, CutAtTheLastWholeCharacterAndPaddedInBytes) {
    struct Case {
        std::string text;
        std::size_t width;
        std::string fitted;
    };
    const Case cases[] = {
        {"RAMA", 6, "RAMA  "},
        {"RAMA KRISHNA", 4, "RAMA"},
        {kChennai, 18, kChennai},
        {kChennai, 17, kChennai.substr(0, 15) + "  "},  // not into the last character
        {kChennai, 16, kChennai.substr(0, 15) + " "},
        {kChennai, 2, "  "},
        {"A" + kE + kE, 4, "A" + kE + " "},
        {"A" + kSmile, 4, "A   "},
        {"A" + kSmile, 5, "A" + kSmile},
        {"AB\xff"
         "CD",
         3, "AB\xff"},  // a byte that is not UTF-8 counts as one character
        {"", 3, "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        EXPECT_EQ(utf8::fit(c.text, c.width), c.fitted);
        EXPECT_EQ(utf8::fit(c.text, c.width).size(), c.width);
    }
}

TEST(Utf8, StepsOverWholeCharacters) {
    const std::string s = "a" + kE + kSmile + "b";
    EXPECT_EQ(utf8::char_length(s, 0), 1u);
    EXPECT_EQ(utf8::char_length(s, 1), 2u);
    EXPECT_EQ(utf8::char_length(s, 3), 4u);
    EXPECT_EQ(utf8::previous_char(s, 8), 7u);
    EXPECT_EQ(utf8::previous_char(s, 7), 3u);
    EXPECT_EQ(utf8::previous_char(s, 5), 4u);  // inside a character: back one byte
    EXPECT_EQ(utf8::previous_char(s, 3), 1u);
    EXPECT_EQ(utf8::previous_char(s, 1), 0u);
    EXPECT_EQ(utf8::previous_char("\x80\x80", 2), 1u);  // stray bytes go one at a time
}

TEST(Utf8, Columns) {
    EXPECT_EQ(utf8::columns("RAMA"), 4);
    EXPECT_EQ(utf8::columns(kE + "e" + kAcute), 2);
    EXPECT_EQ(utf8::columns(kWide + kSmile), 4);
    EXPECT_EQ(utf8::columns(kChennai), 5);      // the virama joins the letter before it
    EXPECT_EQ(utf8::columns(kAcute + "e"), 2);  // a mark at the start stands alone
}

TEST(CellBuffer, HoldsCharactersNotBytes) {
    CellBuffer screen;
    EXPECT_EQ(screen.put(5, 19, kChennai + " X", Attr::field), 26);
    EXPECT_EQ(screen.row(5).substr(18, kChennai.size() + 2), kChennai + " X");
    EXPECT_EQ(screen.cell(5, 25).text(), "X");
    EXPECT_EQ(screen.cell(5, 21).text(), "\xe0\xb4\xa8\xe0\xb5\x8d");  // letter and virama
    // A wide character takes two cells; writing over either half blanks the other.
    EXPECT_EQ(screen.put(1, 1, "a" + kWide + "b"), 5);
    EXPECT_EQ(screen.row(1).substr(0, 6), "a" + kWide + "b ");
    EXPECT_EQ(screen.cell(1, 3).size, 0);
    screen.put(1, 3, "c");
    EXPECT_EQ(screen.row(1).substr(0, 5), "a cb ");
    screen.put(1, 1, "a" + kWide);
    screen.put(1, 2, "d");
    EXPECT_EQ(screen.row(1).substr(0, 5), "ad b ");
    // Half a wide character does not fit at column 80; the line stays 80 columns.
    screen.put(2, 79, "x" + kWide);
    EXPECT_EQ(screen.row(2).substr(78), "x ");
    EXPECT_EQ(screen.text().find("off"), std::string::npos);
}

}  // namespace
}  // namespace platform::screen
