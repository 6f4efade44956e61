// The birth-data record written to SCREEN.DAT: 85 characters, fields in this order, numeric
// fields as unsigned decimal digits with leading zeros.
#pragma once

#include <array>
#include <string_view>

namespace birthform {

// Where a field lies in a record: offset of its first character and its width.
struct Span {
    int offset;
    int width;
};

inline constexpr int kRecordLength = 85;

namespace field {
inline constexpr Span name{0, 24};
inline constexpr Span place{24, 24};
inline constexpr Span lat_deg{48, 3};
inline constexpr Span lat_min{51, 2};
inline constexpr Span lat_hemisphere{53, 1};  // "N" or "S"
inline constexpr Span long_deg{54, 3};
inline constexpr Span long_min{57, 2};
inline constexpr Span long_hemisphere{59, 1};  // "E" or "W"
inline constexpr Span ist_day{60, 2};
inline constexpr Span ist_month{62, 2};
inline constexpr Span ist_year{64, 4};
inline constexpr Span ist_hour{68, 2};
inline constexpr Span ist_minute{70, 2};
inline constexpr Span gmt_day{72, 2};
inline constexpr Span gmt_month{74, 2};
inline constexpr Span gmt_year{76, 4};
inline constexpr Span gmt_hour{80, 2};
inline constexpr Span gmt_minute{82, 2};
inline constexpr Span type{84, 1};
// The numeric fields and the code: latitude degrees through type.
inline constexpr Span numeric_and_code{48, 37};
}  // namespace field

class BirthRecord {
  public:
    // Name and place blank; the 37 characters from latitude degrees through type zeros.
    BirthRecord();

    std::string_view text() const { return {chars_.data(), chars_.size()}; }
    std::string_view get(Span s) const { return text().substr(s.offset, s.width); }
    char* at(Span s) { return chars_.data() + s.offset; }
    // The value of a digit field (a character other than a digit counts as 0).
    int number(Span s) const;
    // Stores a value with leading zeros in its width.
    void set_number(Span s, int value);
    // Stores a text (UTF-8), cut at its last whole character that fits the width in bytes
    // and padded with blanks to it.
    void set_text(Span s, std::string_view value);

  private:
    std::array<char, kRecordLength> chars_;
};

}  // namespace birthform
