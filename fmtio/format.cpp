// Parsing a format text into its list of edit descriptors, once, when the Format is made.
//
// Notation (ANSI X3.9-1978 chapter 13, the descriptors the programs use):
//   [r]Iw  [r]Fw.d  [r]Ew.d  [r]Dw.d  [r]A[w]  [n]X  'text'  nHtext  [r]/  [r](...)
// Blanks outside literals are insignificant; commas separate list items and may be left
// out next to a slash (and, as many compilers allow, elsewhere).
#include "fmtio/program.h"

#include <stdexcept>

namespace fmtio {

namespace {

constexpr unsigned kMaxDepth = 16;

class Parser {
public:
    explicit Parser(Format::Program& p) : p_(p), s_(p.text) {}

    void parse() {
        if (next() != '(') fail("a format text begins with '('");
        list(1);
        while (pos_ < s_.size() && is_blank(s_[pos_])) ++pos_;
        if (pos_ != s_.size()) fail("text after the closing parenthesis");
        p_.nodes.push_back(Node{Op::End});
    }

private:
    static bool is_blank(char c) { return c == ' ' || c == '\t'; }
    static char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

    [[noreturn]] void fail(const char* why) const {
        throw std::invalid_argument("format " + p_.text + ": " + why + " (at column " +
                                    std::to_string(pos_ + 1) + ")");
    }

    // The next significant character, upper case; '\0' at the end of the text.
    char peek() {
        while (pos_ < s_.size() && is_blank(s_[pos_])) ++pos_;
        return pos_ < s_.size() ? upper(s_[pos_]) : '\0';
    }
    char next() {
        char c = peek();
        if (pos_ < s_.size()) ++pos_;
        return c;
    }
    bool digit_next() {
        char c = peek();
        return c >= '0' && c <= '9';
    }
    // An unsigned number (blanks between its digits are insignificant).
    unsigned number(unsigned max) {
        if (!digit_next()) fail("a number is missing");
        unsigned long v = 0;
        while (digit_next()) {
            v = v * 10 + static_cast<unsigned>(s_[pos_++] - '0');
            if (v > max) fail("number too large");
        }
        return static_cast<unsigned>(v);
    }

    void add_text(std::string_view chars) {
        Node n{Op::Text};
        n.a = static_cast<std::uint32_t>(p_.literals.size());
        n.b = static_cast<std::uint32_t>(chars.size());
        p_.literals.append(chars);
        p_.nodes.push_back(n);
    }

    // Items up to and including the closing parenthesis of the current level.
    void list(unsigned depth) {
        if (depth > p_.max_depth) p_.max_depth = depth;
        bool need_item = false;  // just after a comma
        for (;;) {
            char c = peek();
            if (c == ')') {
                if (need_item) fail("a comma before ')'");
                ++pos_;
                return;
            }
            if (c == '\0') fail("the closing parenthesis is missing");
            if (c == ',') fail("an empty item between commas");
            if (c == '/') {
                ++pos_;
                p_.nodes.push_back(Node{Op::Slash});
                need_item = false;
            } else {
                item(depth);
            }
            if (peek() == ',') {
                ++pos_;
                need_item = true;
            } else {
                need_item = false;
            }
        }
    }

    void item(unsigned depth) {
        bool counted = digit_next();
        unsigned r = counted ? number(kMaxRecord * 64) : 1;
        char c = next();
        switch (c) {
            case 'H': {  // nHtext: the n characters after H, blanks included
                if (!counted || r == 0) fail("H needs a count");
                if (pos_ + r > s_.size()) fail("H literal runs past the end");
                add_text(std::string_view(s_).substr(pos_, r));
                pos_ += r;
                return;
            }
            case '\'':
            case '"':
                if (counted) fail("a repeat count before a quoted literal");
                return quoted(c);
            case 'X': {
                if (counted && r == 0) fail("0X");
                if (r > kMaxRecord) fail("X count too large");
                Node n{Op::Skip};
                n.w = static_cast<std::uint16_t>(r);
                p_.nodes.push_back(n);
                return;
            }
            case '/': {
                if (r == 0) fail("repeat count 0");
                Node n{Op::Slash};
                n.repeat = static_cast<std::uint16_t>(r);
                p_.nodes.push_back(n);
                return;
            }
            case '(':
                return group(r, depth);
            case 'I':
            case 'F':
            case 'E':
            case 'D':
            case 'A':
                return data_descriptor(c, r);
            default:
                fail("unknown edit descriptor");
        }
    }

    // 'text' or "text" after its opening quote; a doubled quote stands for one.
    void quoted(char quote) {
        std::string chars;
        for (;;) {
            if (pos_ >= s_.size()) fail("unterminated quoted literal");
            char ch = s_[pos_++];
            if (ch == quote) {
                if (pos_ < s_.size() && s_[pos_] == quote) {
                    chars += quote;
                    ++pos_;
                    continue;
                }
                break;
            }
            chars += ch;
        }
        if (chars.empty()) fail("an empty quoted literal");
        add_text(chars);
    }

    // r( ... ) after its parenthesis, at nesting `depth`.
    void group(unsigned r, unsigned depth) {
        if (r == 0 || r > 0xFFFF) fail("bad group repeat count");
        if (depth + 1 > kMaxDepth) fail("groups nested too deeply");
        const auto open = static_cast<std::uint32_t>(p_.nodes.size());
        Node n{Op::Open};
        n.repeat = static_cast<std::uint16_t>(r);
        p_.nodes.push_back(n);
        if (depth == 1) p_.reversion = open;
        list(depth + 1);
        if (p_.nodes.size() == open + 1) fail("an empty group");
        Node close{Op::Close};
        close.a = open;
        p_.nodes[open].a = static_cast<std::uint32_t>(p_.nodes.size());
        p_.nodes.push_back(close);
    }

    // rIw, rFw.d, rEw.d, rDw.d, rAw or rA after its letter c.
    void data_descriptor(char c, unsigned r) {
        if (r == 0 || r > 0xFFFF) fail("bad repeat count");
        Node n{c == 'I' ? Op::Int : c == 'F' ? Op::Fixed : c == 'E' ? Op::Exp : c == 'D' ? Op::DExp : Op::Alpha};
        n.repeat = static_cast<std::uint16_t>(r);
        if (c == 'A' && !digit_next()) {
            n.w = 0;
        } else {
            n.w = static_cast<std::uint16_t>(number(kMaxRecord));
            if (n.w == 0) fail("width 0");
        }
        if (c == 'F' || c == 'E' || c == 'D') {
            if (next() != '.') fail("w.d expected");
            n.d = static_cast<std::uint16_t>(number(255));
            if (c != 'F' && n.d == 0) fail("E and D need at least one digit");
        }
        p_.nodes.push_back(n);
    }

    Format::Program& p_;
    const std::string& s_;
    std::size_t pos_ = 0;
};

}  // namespace

Format::Format(std::string_view text) : program_(std::make_unique<Program>()) {
    program_->text = std::string(text);
    Parser(*program_).parse();
}

Format::~Format() = default;
Format::Format(Format&&) noexcept = default;
Format& Format::operator=(Format&&) noexcept = default;

const std::string& Format::text() const { return program_->text; }

}  // namespace fmtio
