// nazhi_to_ist: a birth time in nazhi and vinadi after sunrise, as Indian Standard Time.
//
//   nazhi, vinadi    elapsed since sunrise (a nazhi is 1/60 day = 24 minutes, a vinadi
//                    1/60 nazhi)
//   longitude        of the place, degrees east
//   sunrise          local mean time, hours, of the typed date
//   birth_date       day, month, year; moved by whole days with the time
//   returns          (nazhi + vinadi / 60) / 2.5 + (82.5 - longitude) / 15 + sunrise,
//                    brought into 0 <= t < 24
//
// Notes
//   1. Late in the night the time passes midnight: 24 hours are taken off and the date
//      moves one day on (the last day of a month to the 1st of the next, 31 December to
//      1 January of the next year).
//   2. Far west of India the time can pass midnight more than once, and far east of it an
//      early nazhi comes out before midnight of the typed date: the time is reduced
//      while it is 24 or more, and while it is negative 24 hours are added and the date
//      moves one day back (the 1st to the last day of the month before, 1 January to
//      31 December of the year before). For Indian places nothing changes.
#include "horo/core/core.h"

namespace horo {

namespace {

void next_day(Table<std::int32_t, 3>& d) {
    d[1] = d[1] + 1;
    if (d[1] > month_lengths(d[3])[d[2]]) {
        d[1] = 1;
        d[2] = d[2] + 1;
        if (d[2] > 12) {
            d[2] = 1;
            d[3] = d[3] + 1;
        }
    }
}

void previous_day(Table<std::int32_t, 3>& d) {
    d[1] = d[1] - 1;
    if (d[1] < 1) {
        d[2] = d[2] - 1;
        if (d[2] < 1) {
            d[2] = 12;
            d[3] = d[3] - 1;
        }
        d[1] = month_lengths(d[3])[d[2]];
    }
}

}  // namespace

float nazhi_to_ist(std::int32_t nazhi, std::int32_t vinadi, float longitude, float sunrise,
                   Table<std::int32_t, 3>& birth_date) {
    float t = static_cast<float>((nazhi + vinadi / 60.0) / 2.5 + (82.5 - longitude) / 15.0 +
                                 sunrise);
    // Each step is rounded to a 32-bit real; a tiny negative time rounds up to 24 after
    // the 24 hours are added and is then carried on again, leaving the date unchanged.
    for (int guard = 0; guard < 8 && (t >= 24.0f || t < 0.0f); ++guard) {
        if (t >= 24.0f) {
            t = static_cast<float>(t - 24.0);
            next_day(birth_date);
        } else {
            t = static_cast<float>(t + 24.0);
            previous_day(birth_date);
        }
    }
    return t;
}

}  // namespace horo
