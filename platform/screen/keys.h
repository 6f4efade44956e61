// Keys of the full-screen forms and the decoder that turns terminal bytes into them.
//
// The decoder knows the bytes a VT100/xterm-like terminal sends: printable ASCII, Enter as
// CR or LF, Backspace as BS (8) or DEL (127), Tab, Ctrl-C, and the escape sequences of the
// arrows, Home, End, Delete and Shift-Tab (ESC [ Z), in both the ESC [ and the ESC O forms.
// A lone Esc cannot be told from the start of a sequence by its byte alone: the caller waits
// kEscapeWaitMs for a further byte and calls timeout() when none came.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace screenio {

enum class KeyKind : std::uint8_t {
  character,    // a printable ASCII character, in Key::ch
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
  interrupt,    // Ctrl-C
};

struct Key {
  KeyKind kind = KeyKind::character;
  char ch = 0;
  bool operator==(const Key&) const = default;
};

inline Key char_key(char c) { return Key{KeyKind::character, c}; }
inline Key named_key(KeyKind kind) { return Key{kind, 0}; }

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

  State state_ = State::ground;
  std::string params_;  // parameter bytes of an ESC [ sequence, e.g. "3" of ESC [ 3 ~
};

}  // namespace screenio
