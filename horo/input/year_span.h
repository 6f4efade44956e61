// Spans of accepted birth years.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "horo/input/birth_record.h"

namespace horo::input {

// A span of birth years, both ends included.
struct YearSpan {
    std::int32_t from = 1800;
    std::int32_t to = 2000;
    bool operator==(const YearSpan&) const = default;
};

// The years the sheet has always accepted (the dialogue's check 3).
inline constexpr YearSpan kSheetYears{1800, 2000};

// The widest span around kSheetYears in which every position stays within the bounds of
// the swetest comparison (Sun 0.05, Moon 0.12, planets 0.08, Rahu 0.02, Uranus 0.25,
// Neptune and Pluto 0.8, ascendant and midheaven 0.04 degrees), measured decade by decade
// by horo_accuracy_table: see horo/ACCURACY.md. --years may not reach beyond it.
inline constexpr YearSpan kAccurateYears{1771, 2099};

// The value of --years, "FROM-TO" (four-digit years, FROM <= TO), within kAccurateYears;
// otherwise why not (field "--years").
std::variant<YearSpan, FieldIssue> parse_year_span(std::string_view text);

}  // namespace horo::input
