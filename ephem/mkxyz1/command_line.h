// mkxyz1's command line: the instant, --ist, --lat and --lon; --help and --version alone.
#pragma once

#include <string>
#include <string_view>

#include "ephem/mkxyz1/xyz1_record.h"

namespace mkxyz1 {

// The years of the instant written (universal time), the span of the theories' usefulness.
inline constexpr int kFirstYear = 1600;
inline constexpr int kLastYear = 2400;

// A date and time as typed: YYYY-MM-DD (midnight), YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS,
// any of them with a trailing Z (universal time). Every field is checked; on refusal `why`
// says what is wrong ("1947-02-30: February 1947 has 28 days").
struct TypedInstant {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool z = false;    // ended with Z
    std::string text;  // as typed, without the Z
};
bool parse_instant(std::string_view s, TypedInstant& out, std::string& why);

// What mkxyz1 was asked to do. For Write, `at` is the instant in universal time with its
// place, zone and label, checked to lie in kFirstYear..kLastYear.
struct Mkxyz1Command {
    enum Kind { Write, Help, Version, Refused } kind = Write;
    Instant at{};
    std::string why;  // for Refused
};
Mkxyz1Command parse_mkxyz1_command(int argc, const char* const* argv);

const char* mkxyz1_usage();
std::string mkxyz1_version();  // "mkxyz1 1.0.0"

}  // namespace mkxyz1
