// birth_data_in_range: the range checks of the typed birth data, in their order; the
// first that fails rejects the data. (The nazhi count, at most 60, is checked after
// sunrise is known, by the dialogue.)
//
//   1. 1 <= month <= 12            5. 0 <= minutes <= 59
//   2. 1 <= day <= days of month   6. |latitude degrees| <= 66, |longitude degrees| <= 179
//   3. 1800 <= year <= 2000        7. 0 <= latitude and longitude minutes <= 59
//   4. hours >= 0, and <= 23 for   8. time form 0 (hours and minutes of Indian Standard
//      a clock time                   Time) or 99 (nazhi and vinadi after sunrise)
//
// Notes
//   1. 2400 is rejected although the prompt names it; 2359 is the last clock time.
//   2. The month is checked before it indexes the month lengths.
#include <cstdlib>

#include "horo/core/core.h"

namespace horo {

bool birth_data_in_range(const TypedBirthData& t) {
    if (t.month < 1 || t.month > 12) return false;
    if (t.day < 1 || t.day > month_lengths(t.year)[t.month]) return false;
    if (t.year < 1800 || t.year > 2000) return false;
    if (t.time_hours < 0 || (t.time_form == 0 && t.time_hours > 23)) return false;
    if (t.time_minutes < 0 || t.time_minutes > 59) return false;
    if (std::abs(static_cast<long>(t.lat_degrees)) > 66 ||
        std::abs(static_cast<long>(t.long_degrees)) > 179)
        return false;
    if (t.lat_minutes < 0 || t.lat_minutes > 59 || t.long_minutes < 0 || t.long_minutes > 59)
        return false;
    if (t.time_form != 0 && t.time_form != 99) return false;
    return true;
}

}  // namespace horo
