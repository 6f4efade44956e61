/*
 * Words input issues for the user, and parses a FROM-TO span of years into numbers or an issue of
 * the same kind. parse_year_span tests form, then order, then limits, and returns at the first
 * failure, so it gives one reason at most.
 */
#include "horo/input/birth_record.h"

#include <charconv>

#include "horo/input/year_span.h"

namespace horo::input {

std::string describe(const FieldIssue& issue) {
    return issue.field + ": " + issue.reason;
}

std::string error_line(std::string_view file, long line, const FieldIssue& issue) {
    std::string out(file);
    out += ':';
    out += std::to_string(line);
    out += ": ";
    out += describe(issue);
    return out;
}

namespace {

// A year of exactly four digits.
bool four_digit_year(std::string_view s, std::int32_t& year) {
    if (s.size() != 4) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // The length and digit tests leave from_chars nothing to fail on, so its result is not looked
    // at.
    std::from_chars(s.data(), s.data() + 4, year);
    return true;
}

}  // namespace

std::variant<YearSpan, FieldIssue> parse_year_span(std::string_view text) {
    const std::string value(text);
    const auto dash = text.find('-');
    YearSpan span;
    if (dash == std::string_view::npos || !four_digit_year(text.substr(0, dash), span.from) ||
        !four_digit_year(text.substr(dash + 1), span.to))
        return FieldIssue{"--years", value, "\"" + value + "\" is not FROM-TO (e.g. 1900-2050)"};
    // Equal years pass, as a span of one year. Once from is known to be at most to, the next test
    // needs just one bound for each.
    if (span.from > span.to) return FieldIssue{"--years", value, value + " ends before it begins"};
    if (span.from < kAccurateYears.from || span.to > kAccurateYears.to)
        return FieldIssue{"--years", value,
                          value + " reaches beyond " + std::to_string(kAccurateYears.from) + "-" +
                              std::to_string(kAccurateYears.to) +
                              ", the years where the positions keep their bounds"};
    return span;
}

}  // namespace horo::input
