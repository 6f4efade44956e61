#include "platform/screen/keys.h"

#include "platform/screen/utf8.h"

namespace platform::screen {

namespace {
constexpr unsigned char kCtrlC = 3;
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kTab = 9;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kReturn = 13;
constexpr unsigned char kEsc = 27;
constexpr unsigned char kDel = 127;
constexpr std::size_t kMaxParams = 16;  // longer parameter strings are not keys of ours

// Final letter shared by ESC [ x and ESC O x: arrows, Home and End.
bool letter_key(unsigned char final_byte, Key& key) {
    switch (final_byte) {
        case 'A':
            key = named_key(KeyKind::up);
            return true;
        case 'B':
            key = named_key(KeyKind::down);
            return true;
        case 'C':
            key = named_key(KeyKind::right);
            return true;
        case 'D':
            key = named_key(KeyKind::left);
            return true;
        case 'H':
            key = named_key(KeyKind::home);
            return true;
        case 'F':
            key = named_key(KeyKind::end);
            return true;
        default:
            return false;
    }
}
}  // namespace

void KeyDecoder::feed(unsigned char byte, std::vector<Key>& out) {
    switch (state_) {
        case State::ground:
            ground(byte, out);
            return;
        case State::escape:
            if (byte == '[') {
                state_ = State::csi;
                params_.clear();
            } else if (byte == 'O') {
                state_ = State::ss3;
            } else {
                // Esc followed by anything else: the Esc key, then that byte on its own.
                out.push_back(named_key(KeyKind::escape));
                state_ = State::ground;
                ground(byte, out);
            }
            return;
        case State::csi:
            if (byte >= 0x30 && byte <= 0x3F) {  // parameter bytes: digits, ';' and the like
                if (params_.size() < kMaxParams) params_.push_back(static_cast<char>(byte));
            } else if (byte >= 0x20 && byte <= 0x2F) {
                // intermediate bytes: no key of ours has any
            } else if (byte >= 0x40 && byte <= 0x7E) {
                state_ = State::ground;
                finish_csi(byte, out);
            } else {
                // A control byte inside a sequence: the sequence is broken, the byte counts alone.
                state_ = State::ground;
                ground(byte, out);
            }
            return;
        case State::ss3: {
            state_ = State::ground;
            Key key;
            if (letter_key(byte, key)) out.push_back(key);
            return;
        }
    }
}

void KeyDecoder::timeout(std::vector<Key>& out) {
    if (state_ == State::escape) out.push_back(named_key(KeyKind::escape));
    state_ = State::ground;
}

void KeyDecoder::ground(unsigned char byte, std::vector<Key>& out) {
    if (byte >= 0x80) {
        character_byte(byte, out);
        return;
    }
    partial_.clear();  // a sequence broken off by an ASCII byte is dropped
    switch (byte) {
        case kCtrlC:
            out.push_back(named_key(KeyKind::interrupt));
            return;
        case kBackspace:
        case kDel:
            out.push_back(named_key(KeyKind::backspace));
            return;
        case kTab:
            out.push_back(named_key(KeyKind::tab));
            return;
        case kReturn:
        case kLineFeed:
            out.push_back(named_key(KeyKind::enter));
            return;
        case kEsc:
            state_ = State::escape;
            return;
        default:
            if (byte >= 0x20) out.push_back(char_key(static_cast<char>(byte)));  // printable
            return;
    }
}

// The bytes of a UTF-8 sequence, gathered until it is whole; one that cannot be one
// (a stray byte, an overlong form, a surrogate) is dropped, and so are the C1 controls.
void KeyDecoder::character_byte(unsigned char byte, std::vector<Key>& out) {
    const bool lead = (byte & 0xC0) == 0xC0;
    if (lead) partial_.clear();  // a new sequence drops one left unfinished
    if (!lead && partial_.empty()) return;
    partial_.push_back(static_cast<char>(byte));
    const auto first = static_cast<unsigned char>(partial_[0]);
    const std::size_t expected = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
    if (partial_.size() < expected) return;
    char32_t code = 0;
    if (utf8::decode(partial_, 0, code) == expected && code >= 0xA0) {
        out.push_back(text_key(partial_));
    }
    partial_.clear();
}

void KeyDecoder::finish_csi(unsigned char final_byte, std::vector<Key>& out) {
    Key key;
    if (final_byte == 'Z') {
        out.push_back(named_key(KeyKind::back_tab));
    } else if (letter_key(final_byte, key)) {
        out.push_back(key);  // also the modified forms such as ESC [ 1 ; 5 C
    } else if (final_byte == '~') {
        // ESC [ n ~ : 1 and 7 Home, 4 and 8 End, 3 Delete (what follows a ';' is a modifier).
        const std::string n = params_.substr(0, params_.find(';'));
        if (n == "1" || n == "7")
            out.push_back(named_key(KeyKind::home));
        else if (n == "4" || n == "8")
            out.push_back(named_key(KeyKind::end));
        else if (n == "3")
            out.push_back(named_key(KeyKind::delete_char));
    }
}

}  // namespace platform::screen
