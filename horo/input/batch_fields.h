// The fields of a batch of people, each parsed into what an operator would type at the
// dialogue. Every parser returns the issue that refuses the field, or nothing; field is
// the column's name and value the field as given. Ranges are not checked here: the typed
// values go through check_birth_data like the dialogue's (a date 1990-02-31 parses, and
// is then refused as "31 is not a day of February 1990").
#pragma once

#include <optional>
#include <string_view>

#include "horo/input/birth_record.h"

namespace horo::input {

using MaybeIssue = std::optional<FieldIssue>;

// A value as a reason shows it: in double quotes, a control character or a byte that is
// not UTF-8 as an escape (\n, \t, \xE9), cut to about 40 bytes, so that a reason is one
// line of text.
std::string quoted(std::string_view value);

// YYYY-MM-DD: day, month, year.
MaybeIssue parse_date(std::string_view field, std::string_view value, TypedBirthData& typed);

// HH:MM (hours and minutes of Indian Standard Time, form 00; the hours may have one
// digit) or NN:VV nazhi (nazhi and vinadi after sunrise, form 99; "nazhi" in any case,
// after blanks or none).
MaybeIssue parse_time(std::string_view field, std::string_view value, TypedBirthData& typed);

// A latitude (axis 'N': N or S) or longitude (axis 'E': E or W), into degrees and minutes
// with the sign on the degrees, as the dialogue takes them:
//   - decimal degrees with a sign (-12.5, +80.27, 13) or with a suffix (12.5S, 80.27 E);
//     rounded to the nearest whole minute, half a minute up (12.125 is 12 deg 8 min, 0.9999
//     is 1 deg 0 min), exactly: the decimals are read as digits, not as a binary fraction;
//   - DD:MM with the suffix (13:05N, 080:17E; minutes two digits).
// At most three digits of degrees and fifteen decimals; the suffix in either case.
// A place south (west) by less than a degree, 0 deg 1..59 min S, is refused: the dialogue
// carries the sign on the degrees, and -000 30 is read as 0 deg 30 min north.
MaybeIssue parse_position(std::string_view field, std::string_view value, char axis,
                          std::int32_t& degrees, std::int32_t& minutes);

// The three option digits of the time line, as the dialogue takes them (e.g. 310); empty
// gives 000.
MaybeIssue parse_options(std::string_view field, std::string_view value, OptionDigits& options);

// A field that is not valid UTF-8 (any column is checked before it is parsed).
MaybeIssue check_utf8(std::string_view field, std::string_view value);

// A name or place: valid UTF-8 without control characters, made `width` bytes (cut after
// the last whole character that fits, padded with blanks). A cut adds a warning.
MaybeIssue parse_text(std::string_view field, std::string_view value, std::size_t width,
                      std::string& out, std::vector<FieldIssue>& warnings);

}  // namespace horo::input
