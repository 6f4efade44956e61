// The decoder, byte by byte: what a terminal sends and the keys that come out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/keys.h"

namespace platform::screen {
namespace {

// Feeds the bytes; '\xff' stands for the Esc wait running out.
std::vector<Key> decode(const std::string& bytes) {
    // One decoder takes the whole string, so a sequence carries over from byte to byte. Nothing is
    // flushed at the end: "\x1b" alone gives no key, "\x1b\xff" gives escape.
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (char b : bytes) {
        // Both sides are plain char, so this matches whether char is signed or not. The byte 0xff
        // itself can therefore not be fed through this helper.
        if (b == '\xff')
            decoder.timeout(keys);
        else
            decoder.feed(static_cast<unsigned char>(b), keys);
    }
    return keys;
}

Key k(KeyKind kind) {
    return named_key(kind);
}
Key c(char ch) {
    return char_key(ch);
}
// One whole character is expected as one Key, however many bytes it has.
Key u(const char* utf8) {
    return text_key(utf8);
}

// One row of the table; empty keys mean that nothing may come out. A literal ends at its first
// zero byte when it becomes bytes, so a row written this way cannot hold NUL.
struct Case {
    const char* what;
    std::string bytes;
    std::vector<Key> keys;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case; it
// shows a failing row by its name.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class DecodeTest : public ::testing::TestWithParam<Case> {};

// Whole lists are compared, so a missing, extra or misplaced key fails the row.
TEST_P(DecodeTest, Keys) {
    const Case& t = GetParam();
    EXPECT_EQ(decode(t.bytes), t.keys) << t.what;
}

// A literal is split where a hex digit follows a hex escape: "\xff" and "a" written together would
// read as one escape. In the broken-off row, 0xe0 0xb4 waits for a third byte; the 'a' drops those
// two and still counts as a key itself, and the next 0xe0 is dropped likewise by 0xc3, which
// starts a character of its own.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DecodeTest,
    ::testing::Values(
        Case{"printable", "aZ 9~", {c('a'), c('Z'), c(' '), c('9'), c('~')}},
        Case{"CR and LF are both Enter", "\r\n", {k(KeyKind::enter), k(KeyKind::enter)}},
        Case{"BS and DEL are both Backspace",
             "\b\x7f",
             {k(KeyKind::backspace), k(KeyKind::backspace)}},
        Case{"Tab and Shift-Tab", "\t\x1b[Z", {k(KeyKind::tab), k(KeyKind::back_tab)}},
        Case{"Ctrl-C", "\x03", {k(KeyKind::interrupt)}},
        Case{"arrows, ESC [ form",
             "\x1b[A\x1b[B\x1b[C\x1b[D",
             {k(KeyKind::up), k(KeyKind::down), k(KeyKind::right), k(KeyKind::left)}},
        Case{"arrows, ESC O form", "\x1bOA\x1bOD", {k(KeyKind::up), k(KeyKind::left)}},
        Case{"modified arrow", "\x1b[1;5C", {k(KeyKind::right)}},
        Case{"Home, End, Delete",
             "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[3~",
             {k(KeyKind::home), k(KeyKind::end), k(KeyKind::home), k(KeyKind::end),
              k(KeyKind::delete_char)}},
        Case{"lone Esc only once the wait runs out", "\x1b", {}},
        Case{"lone Esc after the wait", "\x1b\xff", {k(KeyKind::escape)}},
        Case{"Esc Esc: the first is the key",
             "\x1b\x1b\xff",
             {k(KeyKind::escape), k(KeyKind::escape)}},
        Case{"Esc then a letter", "\x1bx", {k(KeyKind::escape), c('x')}},
        Case{"a sequence cut short is dropped",
             "\x1b[1\xff"
             "a",
             {c('a')}},
        Case{"unknown sequence ignored",
             "\x1b[15~\x1b[?1;2c"
             "b",
             {c('b')}},
        Case{"other control bytes ignored", "\x01\x1a\x1cz", {c('z')}},
        Case{"UTF-8 characters of two, three and four bytes",
             "\xc3\xa9\xe0\xb4\x9a\xf0\x9f\x98\x80",
             {u("\xc3\xa9"), u("\xe0\xb4\x9a"), u("\xf0\x9f\x98\x80")}},
        Case{"bytes that are no UTF-8 character are dropped",
             "\x80\xbf"              // continuation bytes alone
             "\xc0\xaf\xe0\x80\xaf"  // overlong forms of '/'
             "\xed\xa0\x80"          // a surrogate
             "\xf4\x90\x80\x80"      // beyond U+10FFFF
             "\xfe\xff"
             "a",
             {c('a')}},
        Case{"C1 controls are no characters",
             "\xc2\x85\xc2\x9b"
             "b",
             {c('b')}},
        Case{"a sequence broken off: by ASCII, by a new sequence, by Esc",
             "\xe0\xb4"
             "a"
             "\xe0\xc3\xa9"
             "\xe0\x1b[A",
             {c('a'), u("\xc3\xa9"), k(KeyKind::up)}},
        Case{"control byte breaks a sequence", "\x1b[1\r", {k(KeyKind::enter)}}));

// Fed by hand because decode() shows only the keys, not the state between bytes. After Esc and
// after '[' more may follow; 'A' completes the sequence, so no wait is left to run out.
TEST(KeyDecoder, PendingWhileASequenceMayGoOn) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    decoder.feed(0x1b, keys);
    EXPECT_TRUE(decoder.pending());
    decoder.feed('[', keys);
    EXPECT_TRUE(decoder.pending());
    decoder.feed('A', keys);
    EXPECT_FALSE(decoder.pending());
    // Exactly one key: an escape given out early, at the first byte, would show here as an extra
    // one.
    EXPECT_EQ(keys, std::vector<Key>{k(KeyKind::up)});
}

}  // namespace
}  // namespace platform::screen
