/*
 * Turns the text of one batch field into typed values, or into a worded refusal when the text has
 * the wrong shape. The parsers of dates, times, positions and options split the trimmed text at
 * its marks, test that the pieces are digits and convert them after that. Outputs are written only
 * once the whole field has passed, so a refused field leaves them as they were. Refusals come from
 * issue(), which makes the value printable through quoted(). parse_text tests UTF-8 itself; for
 * the other columns the batch reader calls check_utf8 first.
 */
#include "horo/input/batch_fields.h"

#include <cstdint>
#include <string>

#include "horo/input/utf8_text.h"

namespace horo::input {

namespace {

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Empty text is not digits; the parsers count on this to refuse a part that is missing altogether.
bool all_digits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

// A run of at most 9 digits as a number (the caller checks they are digits).
std::int32_t number(std::string_view digits) {
    std::int32_t n = 0;
    for (char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

}  // namespace

std::string quoted(std::string_view value) {
    std::string out = "\"";
    // Validity is judged for the whole value: one bad byte makes every byte from 0x80 up appear as
    // an escape, including those of well-formed characters beside it.
    const bool valid = first_invalid_utf8(value) == std::string_view::npos;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        // The limit is tested on what has been written, opening quote and escapes included: 40
        // plain letters are shown whole, and from the 41st on "..." stands in. Continuation bytes
        // (10xxxxxx) do not trigger the cut, so a valid character is never split.
        if (out.size() > 40 && (c & 0xC0) != 0x80) {
            out += "...";
            break;
        }
        static const char hex[] = "0123456789ABCDEF";
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && !valid)) {
            out += c == '\n'   ? std::string("\\n")
                   : c == '\t' ? std::string("\\t")
                               : std::string("\\x") + hex[c >> 4] + hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

namespace {

FieldIssue issue(std::string_view field, std::string_view value, std::string reason) {
    return {std::string(field), std::string(value), quoted(value) + " " + reason};
}

}  // namespace

MaybeIssue parse_date(std::string_view field, std::string_view value, TypedBirthData& typed) {
    const std::string_view s = trim(value);
    // The length is tested first, and the later tests rely on it: with exactly 10 characters s[4],
    // s[7] and each substr are in range. The places are fixed, so 1990-2-3 is refused.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !all_digits(s.substr(0, 4)) ||
        !all_digits(s.substr(5, 2)) || !all_digits(s.substr(8, 2)))
        return issue(field, value, "is not a date: give YYYY-MM-DD");
    typed.year = number(s.substr(0, 4));
    typed.month = number(s.substr(5, 2));
    typed.day = number(s.substr(8, 2));
    return {};
}

MaybeIssue parse_time(std::string_view field, std::string_view value, TypedBirthData& typed) {
    const std::string_view s = trim(value);
    const auto colon = s.find(':');
    const std::string_view hours = s.substr(0, colon);
    const std::string_view minutes =
        colon == std::string_view::npos ? std::string_view{} : s.substr(colon + 1, 2);
    // The tail after the two minute digits. std::min keeps the start within the text, since substr
    // throws past the end: "12:3" has size 4 while colon + 3 is 5. A third digit lands here, so
    // "12:305" leaves "5" and is refused.
    std::string rest(trim(colon == std::string_view::npos
                              ? std::string_view{}
                              : s.substr(std::min(s.size(), colon + 3))));
    for (char& c : rest)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const bool nazhi = rest == "nazhi";
    if (hours.empty() || hours.size() > 2 || !all_digits(hours) || minutes.size() != 2 ||
        !all_digits(minutes) || (!rest.empty() && !nazhi))
        return issue(field, value,
                     "is not a time: give HH:MM (Indian Standard Time) or NN:VV nazhi");
    typed.time_hours = number(hours);
    typed.time_minutes = number(minutes);
    typed.time_form = nazhi ? 99 : 0;
    return {};
}

namespace {

struct Position {
    bool negative = false;
    std::int32_t degrees = 0, minutes = 0;
};

// Decimal degrees I.F as whole minutes, to the nearest, half a minute up: 60 I plus
// 60 F / 10^k rounded, in integers (k <= 15 keeps 60 * 10^k within 64 bits).
std::int32_t decimal_minutes(std::string_view whole, std::string_view decimals) {
    std::uint64_t f = 0, scale = 1;
    for (char c : decimals)
        f = f * 10 + static_cast<std::uint64_t>(c - '0'), scale *= 10;
    const std::uint64_t sixty_f = 60 * f;
    // Adding scale before dividing by 2 * scale adds one half ahead of the truncation. For 80.27,
    // f is 27 and scale 100, so (3240 + 100) / 200 gives 16 and the result is 4816. No decimals
    // leave f at 0 and scale at 1, which adds nothing.
    const auto extra = static_cast<std::int32_t>((2 * sixty_f + scale) / (2 * scale));
    return 60 * number(whole) + extra;
}

}  // namespace

MaybeIssue parse_position(std::string_view field, std::string_view value, char axis,
                          std::int32_t& degrees, std::int32_t& minutes) {
    const char plus = axis, minus = axis == 'N' ? 'S' : 'W';
    // The letters of the other axis are recognised too, so a latitude ending in E gets a reason
    // that names the mix-up.
    const char other_plus = axis == 'N' ? 'E' : 'N', other_minus = axis == 'N' ? 'W' : 'S';
    const std::string hint =
        axis == 'N' ? "give decimal degrees (-12.5 or 12.5S) or DD:MM with N or S (12:30S)"
                    : "give decimal degrees (-77.2 or 77.2W) or DD:MM with E or W (077:12W)";
    std::string_view s = trim(value);
    const char sign = !s.empty() && (s[0] == '-' || s[0] == '+') ? s[0] : 0;
    if (sign) s.remove_prefix(1);
    char suffix = 0;
    if (!s.empty()) {
        const char last =
            static_cast<char>(s.back() >= 'a' && s.back() <= 'z' ? s.back() - 32 : s.back());
        if (last == plus || last == minus || last == other_plus || last == other_minus) {
            suffix = last;
            s = trim(s.substr(0, s.size() - 1));
        }
    }
    if (suffix == other_plus || suffix == other_minus)
        return issue(field, value,
                     std::string("ends in ") + suffix + ", which is for a " +
                         (axis == 'N' ? "longitude" : "latitude") + ": " + hint);
    if (sign && suffix)
        return issue(field, value,
                     std::string("has both a sign and ") + suffix + ": give one of them");
    const auto colon = s.find(':');
    const auto point = s.find('.');
    const std::string_view whole = s.substr(0, std::min(colon, point));
    const std::string_view part = colon != std::string_view::npos   ? s.substr(colon + 1)
                                  : point != std::string_view::npos ? s.substr(point + 1)
                                                                    : std::string_view{};
    const bool sexagesimal = colon != std::string_view::npos;
    // A point must have digits on both sides: "12." and ".5" are refused, while "12" passes with
    // an empty part.
    if (!all_digits(whole) || (sexagesimal && (part.size() != 2 || !all_digits(part))) ||
        (!sexagesimal && point != std::string_view::npos && !all_digits(part)))
        return issue(field, value, "is not a position: " + hint);
    // The length counts leading zeros, so 0012.5 is refused. Both limits must stand before
    // decimal_minutes, whose integer arithmetic depends on them.
    if (whole.size() > 3) return issue(field, value, "has more than three digits of degrees");
    if (part.size() > 15) return issue(field, value, "has more than fifteen decimals");
    if (sexagesimal && !suffix)
        return issue(field, value,
                     std::string("needs ") + plus + " or " + minus +
                         " after its DD:MM (as in 12:30" + minus + ")");
    Position p;
    p.negative = sign == '-' || suffix == minus;
    if (sexagesimal) {
        // Minutes are not limited here: 12:75N parses as 12 and 75, and check_birth_data refuses
        // the 75.
        p.degrees = number(whole), p.minutes = number(part);
    } else {
        // Splitting the rounded total lets minutes that round up to 60 carry into the degrees:
        // 12.9999 gives 780, which is 13 degrees 0 minutes.
        const std::int32_t total = decimal_minutes(whole, part);
        p.degrees = total / 60, p.minutes = total % 60;
    }
    // The test comes after rounding: -0.5 becomes 0 degrees 30 minutes and is refused, while
    // -0.001 rounds to 0 minutes and passes as plain 0.
    if (p.negative && p.degrees == 0 && p.minutes > 0)
        return issue(field, value,
                     std::string("lies less than a degree ") +
                         (axis == 'N' ? "south of the equator" : "west of Greenwich") +
                         ", which the dialogue's fields cannot hold (the sign is on the degrees, "
                         "and -0 is 0)");
    // The minutes stay positive: -12.5 gives -12 and 30, to be read as 12 degrees 30 minutes south
    // or west, not as -12 degrees plus 30 minutes.
    degrees = p.negative ? -p.degrees : p.degrees;
    minutes = p.minutes;
    return {};
}

MaybeIssue parse_options(std::string_view field, std::string_view value, OptionDigits& options) {
    std::string_view s = trim(value);
    if (s.empty()) s = "000";
    if (s.size() != 3 || !all_digits(s))
        return issue(field, value,
                     "is not three option digits (as the dialogue takes them, e.g. 310)");
    options.report_option = s[0] - '0';
    options.show_outer = s[1] - '0';
    options.ayanamsa_choice = s[2] - '0';
    return {};
}

MaybeIssue check_utf8(std::string_view field, std::string_view value) {
    const std::size_t bad = first_invalid_utf8(value);
    if (bad == std::string_view::npos) return {};
    return issue(field, value, "is not UTF-8 (byte " + std::to_string(bad + 1) + ")");
}

MaybeIssue parse_text(std::string_view field, std::string_view value, std::size_t width,
                      std::string& out, std::vector<FieldIssue>& warnings) {
    if (MaybeIssue bad = check_utf8(field, value)) return bad;
    for (char c : value) {
        if (c == '\n' || c == '\r') return issue(field, value, "holds a line break");
        // The cast keeps bytes of multi-byte characters from looking negative, and so below 0x20,
        // where char is signed. A tab is refused here as well.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return issue(field, value, "holds a control character");
    }
    FittedText fitted = fit_to_field(value, width);
    if (fitted.cut) {
        // kept is a view into fitted.text, so the warning must be finished before the text is
        // moved out below.
        const std::string_view kept = fitted.text;
        warnings.push_back(issue(field, value,
                                 "is longer than its " + std::to_string(width) + " bytes: cut to " +
                                     quoted(trim(kept))));
    }
    out = std::move(fitted.text);
    return {};
}

}  // namespace horo::input
