// compute_planets: the planetary stage. Sidereal longitudes of all fourteen bodies, the
// retrograde planets, the declinations of the Moon and the planets, and the seven motion
// fractions of the strength tables.
//
//   birth_centuries   T, Julian centuries from 1900 January 0.5, Universal Time
//   longitudes        in: 10 ascendant and 14 Gulika, tropical; out: all 14 sidereal,
//                     0 <= L < 360
//   ayanamsa          degrees, subtracted from every body
//   retrograde_list   body indices of the retrograde planets in body order, the rest 0
//   declinations      out: 2 Moon, 3..7 Mars..Saturn (1, the Sun's, is kept)
//   motion_fractions  out: 1..7, each 0..1
//
// Notes
//   1. The planets are computed at T and one hour later; a planet is retrograde when its
//      longitude does not increase in that hour (-358 < d <= 0), or when it jumps
//      forward by 358 degrees or more (a backward crossing of 0). A forward crossing of
//      0 (d near -360) is direct; a stationary planet (d = 0) counts as retrograde.
//   2. Declinations 3..7 and motion fractions 3..7 are those of one hour after birth (the
//      second evaluation rewrites them), as the program has always handed them on.
//   3. Motion fraction 1 is the Sun's longitude + 90, 2 the Moon's elongation from the
//      Sun; each fraction is the angle folded to 0..180 and divided by 180 (new moon 0,
//      full moon 1).
#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {

bool is_retrograde(float p0, float p1) {
    const float d = static_cast<double>(p1) - p0;
    return (-358.0f < d && d <= 0.0f) || d >= 358.0f;
}

void compute_planets(const float& birth_centuries, Table<float, 14>& longitudes,
                     const float& ayanamsa, Table<std::int32_t, 8>& retrograde_list,
                     Table<float, 7>& declinations, Table<float, 7>& motion_fractions) {
    const float T = birth_centuries;
    Table<float, 9> P0, P1;
    // Both evaluations at once; the first one's declinations and motion fractions would be
    // overwritten by the second, so only its longitudes are computed.
    planet_positions(T, static_cast<float>(T + 1.0 / 24.0 / 36525.0), P0, P1, declinations,
                     motion_fractions);

    longitudes[1] = P0[1];
    retrograde_list.fill(0);
    int k = 0;
    for (int j = 2; j <= 9; ++j) {
        const int body = j <= 6 ? j + 1 : j + 4;
        longitudes[body] = P0[j];
        if (is_retrograde(P0[j], P1[j]) && k < 8) {
            k = k + 1;
            retrograde_list[k] = body;
        }
    }

    const MoonAndNode mn = moon_and_node(T);
    longitudes[2] = mn.moon;
    longitudes[8] = mn.node;
    declinations[2] = mn.declination;
    longitudes[9] = static_cast<float>(longitudes[8] + 180.0);

    motion_fractions[1] = static_cast<float>(longitudes[1] + 90.0);
    motion_fractions[2] = static_cast<float>(static_cast<double>(longitudes[2]) - longitudes[1]);
    for (int i = 1; i <= 7; ++i) {
        float t = norm360(motion_fractions[i]);
        if (t > 180.0f) t = static_cast<float>(360.0 - t);
        motion_fractions[i] = static_cast<float>(t / 180.0);
    }

    for (int i = 1; i <= kBodies; ++i)
        longitudes[i] = norm360(static_cast<double>(longitudes[i]) - ayanamsa);
}

}  // namespace horo
