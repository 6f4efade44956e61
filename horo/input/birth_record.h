// One person's birth data as the dialogue types them, whichever way they came (the console,
// a CSV batch, birthform's SCREEN.DAT), and what was wrong with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "horo/core/core.h"

namespace horo::input {

// A field that was refused, or changed on the way in (a warning): the field as the user
// knows it ("date", "year", "latitude", a CSV column), its value as given, and why, in
// words that include the value ("31 is not a day of February 1990").
struct FieldIssue {
    std::string field;
    std::string value;
    std::string reason;
    bool operator==(const FieldIssue&) const = default;
};

// "FIELD: reason", as the dialogue writes it after "horo: ".
std::string describe(const FieldIssue& issue);
// "FILE:LINE: FIELD: reason", a record's error or warning in a batch.
std::string error_line(std::string_view file, long line, const FieldIssue& issue);

// The widths of the text fields, in bytes: the name prompt's 24 characters (6A4) and the
// 16 columns of the place that the sheet keeps.
inline constexpr std::size_t kNameBytes = 24;
inline constexpr std::size_t kPlaceBytes = 16;

// The three option digits of the time line, 0..9 each.
struct OptionDigits {
    std::int32_t report_option = 0;    // layout, and the second sheet from 3 on
    std::int32_t show_outer = 0;       // Uranus, Neptune, Pluto and Gulika
    std::int32_t ayanamsa_choice = 0;  // 0 precessional, 1..9 linear
    bool operator==(const OptionDigits&) const = default;
};

struct BirthRecord {
    std::string name;   // kNameBytes bytes, padded with blanks
    std::string place;  // kPlaceBytes bytes, padded with blanks
    TypedBirthData typed;
    OptionDigits options;
    std::int32_t trace_switch = 0;  // the ninth digit of the date line (0: no trace)
};

// A record read from a file: the line it starts on, the data, the errors that refuse it
// (none: accepted) and the warnings (a name cut to its field).
struct ReadRecord {
    long line = 0;
    BirthRecord birth;
    std::vector<FieldIssue> errors;
    std::vector<FieldIssue> warnings;
};

}  // namespace horo::input
