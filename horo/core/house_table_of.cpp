// house_table_of: the twelve houses (bhavas) by trisection of the quadrants between the
// ascendant and the lower meridian, the house of each body, the house signs of the BHAVA
// chart and each body's residential strength.
//
//   sidereal        sidereal longitudes, degrees; body 10 is the ascendant
//   midheaven       sidereal tenth-house cusp, degrees
//   ascendant_sign  the ascendant's sign 1..12 (star_of)
//   returns         Houses: the midheaven as used (raised by 360 when the ascendant is
//                   greater, so that the lower meridian follows the ascendant); middles
//                   and starts as computed (possibly above 360) and reduced to the circle
//                   in degrees and minutes, as the 132-column table prints them
//
// Middles: M1 = ascendant, M4 = midheaven - 180, M2 and M3 trisect M1..M4, M5 and M6 step
// on by 60 - (M4 - M1) / 3, and M7..M12 are M1..M6 + 180. Starts are the points halfway
// between successive middles. A body belongs to the house it lies strictly after the
// start of: S(h) < x <= S(h + 1). Residential strength rises linearly from 0 at the
// start to 1 at the middle and falls to 0 at the next start.
//
// Notes
//   1. A body whose adjusted longitude equals S(1) exactly lies on the junction of houses
//      12 and 1; like every other body on a junction it belongs to the house before it,
//      house 12, with strength 0.
//   2. All fourteen bodies are always placed, whatever the sheet shows.
#include "horo/core/angles.h"
#include "horo/core/derive_chart.h"

namespace horo {

namespace {

// Middles by trisection of the quadrants, and the starts halfway between them.
void middles_and_starts(float ascendant, float midheaven, Houses& h) {
    Table<float, 12>& m = h.middles;
    Table<float, 13>& s = h.starts;
    m[1] = ascendant;
    m[4] = static_cast<float>(double{midheaven} - 180.0);
    const float d = static_cast<float>((double{m[4]} - m[1]) / 3.0);
    m[2] = static_cast<float>(double{m[1]} + d);
    m[3] = static_cast<float>(double{m[2]} + d);
    const float e = static_cast<float>(60.0 - d);
    m[5] = static_cast<float>(double{m[4]} + e);
    m[6] = static_cast<float>(double{m[5]} + e);
    for (int i = 1; i <= 6; ++i) m[i + 6] = static_cast<float>(double{m[i]} + 180.0);

    for (int i = 2; i <= 12; ++i) s[i] = static_cast<float>((double{m[i]} + m[i - 1]) * 0.5);
    s[1] = static_cast<float>((double{m[1]} + m[12]) * 0.5 - 180.0);
    s[13] = static_cast<float>(double{s[1]} + 360.0);
}

// The house of a body at longitude lon and its residential strength.
void place_body(int i, float lon, std::int32_t ascendant_sign, Houses& hs) {
    const Table<float, 12>& m = hs.middles;
    const Table<float, 13>& s = hs.starts;
    float x = lon;
    if (x < s[1]) x = static_cast<float>(double{x} + 360.0);
    if (x > s[13]) x = static_cast<float>(double{x} - 360.0);
    int h = 0;
    for (int j = 1; j <= 12; ++j) {
        if (s[j] < x && x <= s[j + 1]) {
            h = j;
            break;
        }
    }
    if (h == 0) {  // note 1: on S(1), the end of house 12
        h = 12;
        x = s[13];
    }
    hs.house_of[i] = h;

    std::int32_t sign = ascendant_sign + h - 1;
    if (sign > 12) sign -= 12;
    hs.bhava_sign[i] = sign;

    if (x > m[h])
        hs.residential_strength[i] =
            static_cast<float>((double{s[h + 1]} - x) / (double{s[h + 1]} - m[h]));
    else
        hs.residential_strength[i] = static_cast<float>((double{x} - s[h]) / (double{m[h]} - s[h]));
}

}  // namespace

Houses house_table_of(const Table<float, 14>& sidereal, float midheaven,
                      std::int32_t ascendant_sign) {
    Houses h;
    const float ascendant = sidereal[10];
    if (ascendant > midheaven) midheaven = static_cast<float>(double{midheaven} + 360.0);
    h.midheaven = midheaven;
    middles_and_starts(ascendant, midheaven, h);
    for (int i = 1; i <= kBodies; ++i) place_body(i, sidereal[i], ascendant_sign, h);

    for (int i = 1; i <= 12; ++i) {
        h.middles_circle[i] = norm360(h.middles[i]);
        h.middles_dm[i] = to_deg_min(h.middles_circle[i]);
        h.starts_circle[i] = norm360(h.starts[i]);
        h.starts_dm[i] = to_deg_min(h.starts_circle[i]);
    }
    return h;
}

}  // namespace horo
