// The parsed form of a format text, and the edit routines of single fields.
// Private to the engine.
#pragma once

#include "fmtio/fmtio.h"

#include <cstdint>
#include <memory>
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

// The output of one statement with a given number and given kinds of items, worked out
// once: format control depends on the items' number only, never on their values, so each
// record of the statement has a fixed layout. A record is written as its template (the
// literals, and blanks wherever X or a field goes), then its fields into their blank
// columns.
enum class StepCode : std::uint8_t {
    Field,       // any field, by op (the general routines)
    Int32,       // Iw of a 32-bit integer
    Int16,       // Iw of a 16-bit integer
    FixedR32,    // Fw.d of a 32-bit real
    Text4,       // A or A4 of a text cell
    TextNarrow,  // Aw, w < 4, of a text cell
};

struct PlanStep {
    std::uint16_t at = 0;  // the field's first column in its record (from 0)
    std::uint16_t w = 0;   // field width (A without a width: 4)
    std::uint16_t d = 0;
    Op op = Op::End;       // the data descriptor of the field
    StepCode code = StepCode::Field;
};

struct PlanRecord {
    std::uint32_t at = 0;      // its template in the plan's pool
    std::uint32_t length = 0;
    std::uint32_t fields = 0;  // the steps of its fields end here
    bool literal_first = false;  // its first character is a literal (its carriage control is known)
};

// A plan holds for one number of items of given kinds (the quick steps rely on them).
struct Plan {
    std::vector<Item::Kind> kinds;
    std::vector<PlanRecord> records;
    std::vector<PlanStep> steps;
    std::string pool;
};

struct Format::Program {
    std::string text;          // the format text as given
    std::string literals;      // characters of every literal, back to back
    std::vector<Node> nodes;   // ends with End
    std::uint32_t reversion = 0;  // where control reverts: the last top-level Open, or 0
    std::uint32_t max_depth = 0;  // deepest group nesting
    // Output plans made so far, one per number and kinds of items (made on first use).
    mutable std::vector<std::unique_ptr<Plan>> plans;
};

// Output by plans (the default) or by the format interpreter alone; both give the same
// records (the tests compare them).
void use_output_plans(bool on);

// Bytes that the field routines may write beyond the field (and beyond the record).
inline constexpr std::size_t kSlack = 16;

// Field output: each writes `w` characters at `out`; it may scribble up to kSlack bytes
// past the field's end, which the caller overwrites or ignores.
void edit_int(char* out, unsigned w, std::int64_t v);
void edit_fixed(char* out, unsigned w, unsigned d, double v);
void edit_exp(char* out, unsigned w, unsigned d, double v, char letter);
// Field input. The field is `w` characters (already blank-padded). Return false on a
// malformed field or a value that does not fit.
bool scan_int(const char* field, unsigned w, std::int64_t lo, std::int64_t hi, std::int64_t& v);
bool scan_real(const char* field, unsigned w, unsigned d, double& v);
bool scan_real(const char* field, unsigned w, unsigned d, float& v);

}  // namespace fmtio
