// star_of: the nakshatra, quarter (pada), star lord, sign and navamsa sign of one sidereal
// longitude, with its whole degrees and minutes.
//
//   sidereal_longitude  degrees, 0 <= L < 360 (see in_circle for anything else)
//   returns             deg, min (to_deg_min); star 1..27; pada 1..4; lord (body index);
//                       sign 1..12; navamsa 1..12
//
// A nakshatra is 13 deg 20 min (27 to the circle), a quarter 3 deg 20 min (108), and the
// navamsa of a quarter is counted from Mesha, 12 to a cycle.
//
// Notes
//   1. Star and quarter are evaluated in double from the stored float longitude. The two
//      roundings (L / 10 * 3 and 3 * L / 40) could in principle disagree on a quarter
//      boundary, giving a quarter 0 or 5 within the star; the quarter is then brought into
//      1..4 within the star that star_of gives, and the navamsa follows that quarter.
#include "horo/core/angles.h"
#include "horo/core/derive_chart.h"
#include "horo/core/in_circle.h"
#include "horo/core/lords.h"

namespace horo {

StarPlace star_of(float sidereal_longitude) {
    const float stored = in_circle(sidereal_longitude);
    const double lon = stored;
    const DegMin dm = to_deg_min(stored);

    // Absolute quarter 1..108 and nakshatra 1..27.
    std::int32_t quarter = whole_i32(lon / 10.0 * 3.0 + 1.0);
    const std::int32_t star = whole_i32(3.0 * lon / 40.0 + 1.0);
    std::int32_t pada = quarter - 4 * (star - 1);
    if (pada < 1) pada = 1;  // note 1: the quarter belongs to the star star_of gives
    if (pada > 4) pada = 4;
    quarter = 4 * (star - 1) + pada;

    StarPlace p;
    p.deg = dm.whole;
    p.min = dm.minutes;
    p.star = star;
    p.pada = pada;
    p.lord = star_lords[star - 9 * ((star - 1) / 9)];
    p.sign = dm.whole / 30 + 1;
    p.navamsa = quarter - 12 * ((quarter - 1) / 12);
    return p;
}

}  // namespace horo
