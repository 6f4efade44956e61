// The parsed form of a format text, and the edit routines of single fields.
// Private to the engine.
#pragma once

#include "fmtio/fmtio.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fmtio {

// The longest record a unit writes or reads (the widest sheet line is 133 characters).
inline constexpr std::size_t kMaxRecord = 1024;

enum class Op : std::uint8_t {
    Int,    // Iw
    Fixed,  // Fw.d
    Exp,    // Ew.d
    DExp,   // Dw.d
    Alpha,  // Aw (w = 0: the item's own length, four characters)
    Skip,   // nX
    Text,   // 'text' or nHtext
    Slash,  // / (repeat = how many)
    Open,   // r( ; partner = index of its Close
    Close,  // )  ; partner = index of its Open
    End,    // the closing parenthesis of the whole format
};

struct Node {
    Op op;
    std::uint16_t repeat = 1;  // data descriptors, slash and groups
    std::uint16_t w = 0;
    std::uint16_t d = 0;
    std::uint32_t a = 0;  // Text: offset into the literal pool; Open/Close: partner index
    std::uint32_t b = 0;  // Text: length
};

struct Format::Program {
    std::string text;          // the format text as given
    std::string literals;      // characters of every literal, back to back
    std::vector<Node> nodes;   // ends with End
    std::uint32_t reversion = 0;  // where control reverts: the last top-level Open, or 0
    std::uint32_t max_depth = 0;  // deepest group nesting
};

// Field output: each writes exactly `w` characters at `out`.
void edit_int(char* out, unsigned w, std::int64_t v);
void edit_fixed(char* out, unsigned w, unsigned d, double v);
void edit_exp(char* out, unsigned w, unsigned d, double v, char letter);
// Field input. The field is `w` characters (already blank-padded). Return false on a
// malformed field or a value that does not fit.
bool scan_int(const char* field, unsigned w, std::int64_t lo, std::int64_t hi, std::int64_t& v);
bool scan_real(const char* field, unsigned w, unsigned d, double& v);
bool scan_real(const char* field, unsigned w, unsigned d, float& v);

}  // namespace fmtio
