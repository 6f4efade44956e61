// Keys of the full-screen forms and the decoder that turns terminal bytes into them.
//
// The decoder knows the bytes a VT100/xterm-like terminal sends: printable characters
// (ASCII, and any other as its UTF-8 sequence), Enter as CR or LF, Backspace as BS (8) or
// DEL (127), Tab, Ctrl-C, and the escape sequences of the arrows, Home, End, Delete and
// Shift-Tab (ESC [ Z), in both the ESC [ and the ESC O forms.
// A lone Esc cannot be told from the start of a sequence by its byte alone: the caller waits
// kEscapeWaitMs for a further byte and calls timeout() when none came.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::screen {

enum class KeyKind : std::uint8_t {
    character,  // a printable character, its UTF-8 bytes in Key::text()
    enter,
    backspace,
    delete_char,
    left,
    right,
    up,
    down,
    home,
    end,
    tab,
    back_tab,
    escape,
    interrupt,  // Ctrl-C
};

struct Key {
    KeyKind kind = KeyKind::character;
    std::array<char, 4> bytes{};  // a character's UTF-8 sequence, zeros after it
    std::uint8_t size = 0;
    std::string_view text() const { return {bytes.data(), size}; }
    bool operator==(const Key&) const = default;
};

inline Key char_key(char c) {
    return Key{KeyKind::character, {c}, 1};
}
// A character of up to four bytes (one UTF-8 sequence).
inline Key text_key(std::string_view utf8) {
    Key k{KeyKind::character, {}, static_cast<std::uint8_t>(utf8.size())};
    for (std::size_t i = 0; i < utf8.size() && i < k.bytes.size(); ++i) k.bytes[i] = utf8[i];
    return k;
}
inline Key named_key(KeyKind kind) {
    return Key{kind, {}, 0};
}

class KeyDecoder {
  public:
    // How long a lone Esc waits for the rest of a sequence before it counts as the Esc key.
    static constexpr int kEscapeWaitMs = 50;

    // Takes one byte from the terminal; appends every key it completes to out.
    void feed(unsigned char byte, std::vector<Key>& out);
    // No byte came for kEscapeWaitMs: a pending lone Esc becomes the Esc key, a sequence cut
    // short is dropped.
    void timeout(std::vector<Key>& out);
    // True while the bytes so far may still be the start of a sequence.
    bool pending() const { return state_ != State::ground; }

  private:
    enum class State : std::uint8_t { ground, escape, csi, ss3 };
    void ground(unsigned char byte, std::vector<Key>& out);
    void finish_csi(unsigned char final_byte, std::vector<Key>& out);
    void character_byte(unsigned char byte, std::vector<Key>& out);

    State state_ = State::ground;
    std::string params_;   // parameter bytes of an ESC [ sequence, e.g. "3" of ESC [ 3 ~
    std::string partial_;  // the bytes so far of a UTF-8 sequence
};

}  // namespace platform::screen
