// The decoder, byte by byte: what a terminal sends and the keys that come out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/keys.h"

namespace screenio {
namespace {

// Feeds the bytes; '\xff' stands for the Esc wait running out.
std::vector<Key> decode(const std::string& bytes) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  for (char b : bytes) {
    if (b == '\xff') decoder.timeout(keys);
    else decoder.feed(static_cast<unsigned char>(b), keys);
  }
  return keys;
}

Key k(KeyKind kind) { return named_key(kind); }
Key c(char ch) { return char_key(ch); }

struct Case {
  const char* what;
  std::string bytes;
  std::vector<Key> keys;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class DecodeTest : public ::testing::TestWithParam<Case> {};

TEST_P(DecodeTest, Keys) {
  const Case& t = GetParam();
  EXPECT_EQ(decode(t.bytes), t.keys) << t.what;
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, DecodeTest,
    ::testing::Values(
        Case{"printable", "aZ 9~", {c('a'), c('Z'), c(' '), c('9'), c('~')}},
        Case{"CR and LF are both Enter", "\r\n", {k(KeyKind::enter), k(KeyKind::enter)}},
        Case{"BS and DEL are both Backspace", "\b\x7f",
             {k(KeyKind::backspace), k(KeyKind::backspace)}},
        Case{"Tab and Shift-Tab", "\t\x1b[Z", {k(KeyKind::tab), k(KeyKind::back_tab)}},
        Case{"Ctrl-C", "\x03", {k(KeyKind::interrupt)}},
        Case{"arrows, ESC [ form", "\x1b[A\x1b[B\x1b[C\x1b[D",
             {k(KeyKind::up), k(KeyKind::down), k(KeyKind::right), k(KeyKind::left)}},
        Case{"arrows, ESC O form", "\x1bOA\x1bOD", {k(KeyKind::up), k(KeyKind::left)}},
        Case{"modified arrow", "\x1b[1;5C", {k(KeyKind::right)}},
        Case{"Home, End, Delete", "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[3~",
             {k(KeyKind::home), k(KeyKind::end), k(KeyKind::home), k(KeyKind::end),
              k(KeyKind::delete_char)}},
        Case{"lone Esc only once the wait runs out", "\x1b", {}},
        Case{"lone Esc after the wait", "\x1b\xff", {k(KeyKind::escape)}},
        Case{"Esc Esc: the first is the key", "\x1b\x1b\xff",
             {k(KeyKind::escape), k(KeyKind::escape)}},
        Case{"Esc then a letter", "\x1bx", {k(KeyKind::escape), c('x')}},
        Case{"a sequence cut short is dropped", "\x1b[1\xff" "a", {c('a')}},
        Case{"unknown sequence ignored", "\x1b[15~\x1b[?1;2c" "b", {c('b')}},
        Case{"other control bytes and 8-bit bytes ignored", "\x01\x1a\xc3\xa9z", {c('z')}},
        Case{"control byte breaks a sequence", "\x1b[1\r", {k(KeyKind::enter)}}));

TEST(KeyDecoder, PendingWhileASequenceMayGoOn) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  decoder.feed(0x1b, keys);
  EXPECT_TRUE(decoder.pending());
  decoder.feed('[', keys);
  EXPECT_TRUE(decoder.pending());
  decoder.feed('A', keys);
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(keys, std::vector<Key>{k(KeyKind::up)});
}

}  // namespace
}  // namespace screenio
