// The city file OUTFLE, the pick list of birthform and horo-web: one 29-character city record
// a line, keyed by its two-digit code.
//
//   columns  1-2   city code, two digits (the key)
//            3-17  city name, 15 characters
//           18-20  latitude degrees    21-22 latitude minutes    23 "N" or "S"
//           24-26  longitude degrees   27-28 longitude minutes   29 "E" or "W"
//
// The lines may come in any order; the file is read in key order. Empty lines are skipped, a
// carriage return before the line feed is allowed, and a line that does not fit the layout,
// or repeats a code, is refused with its line number.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <string_view>

#include "common/record_span.h"

namespace cities {

using suite::Span;

inline constexpr int kCityRecordLength = 29;

namespace city {
inline constexpr Span code{0, 2};
inline constexpr Span name{2, 15};
inline constexpr Span lat_deg{17, 3};
inline constexpr Span lat_min{20, 2};
inline constexpr Span lat_hemisphere{22, 1};
inline constexpr Span long_deg{23, 3};
inline constexpr Span long_min{26, 2};
inline constexpr Span long_hemisphere{28, 1};
}  // namespace city

class CityFile {
  public:
    // Reads every line. Returns an empty text, or why the file was refused ("line 7: ..."),
    // and then holds no city.
    std::string read(std::istream& in);

    // The 29-character records by code, in key order.
    const std::map<int, std::string>& records() const { return records_; }
    // The record of a code, or null.
    const std::string* find(int code) const;

  private:
    std::map<int, std::string> records_;
};

// A field of a city record.
inline std::string_view city_field(const std::string& record, Span s) {
    return std::string_view(record).substr(static_cast<std::size_t>(s.offset),
                                           static_cast<std::size_t>(s.width));
}

}  // namespace cities
