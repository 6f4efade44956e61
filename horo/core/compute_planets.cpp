// compute_planets: the planetary stage. Sidereal and tropical longitudes of all fourteen
// bodies, the retrograde planets, the declinations of the Sun, the Moon and the planets,
// the seven motion fractions of the strength tables, and the orbit solver's notes.
//
//   times     the time stage of the person: T = stage.birth_centuries (Julian centuries
//             from 1900 January 0.5, Universal Time), the tropical ascendant and Gulika,
//             the ayanamsa, the Sun's declination, the trace switch
//   returns   sidereal: all 14 bodies, the tropical longitude less the ayanamsa, reduced
//             to 0 <= L < 360; tropical: the same before the ayanamsa, reduced;
//             retrograde_list: body indices of the retrograde planets in body order, the
//             rest 0; declinations 1 Sun, 2 Moon, 3..7 Mars..Saturn; motion_fractions
//             1..7, each 0..1; solver_notes: the Kepler solver's trace and warnings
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
//   4. The sidereal longitude is reduced from the unreduced tropical one (the Moon and
//      Ketu may lie outside 0..360 before it), as it always was.
#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {

bool is_retrograde(float p0, float p1) {
    const float d = static_cast<double>(p1) - p0;
    return (-358.0f < d && d <= 0.0f) || d >= 358.0f;
}

PlanetResults compute_planets(const TimeResults& times) {
    PlanetResults r;
    const float T = times.stage.birth_centuries;
    Table<float, 14> longitudes;  // tropical, not yet reduced
    longitudes[10] = times.stage.ascendant;
    longitudes[14] = times.stage.gulika;
    r.declinations[1] = times.sun_declination;
    Table<float, 9> P0, P1;
    // Both evaluations at once; the first one's declinations and motion fractions would be
    // overwritten by the second, so only its longitudes are computed.
    planet_positions(T, static_cast<float>(T + 1.0 / 24.0 / 36525.0), P0, P1, r.declinations,
                     r.motion_fractions, times.trace_switch, r.solver_notes);

    longitudes[1] = P0[1];
    r.retrograde_list.fill(0);
    int k = 0;
    for (int j = 2; j <= 9; ++j) {
        const int body = j <= 6 ? j + 1 : j + 4;
        longitudes[body] = P0[j];
        if (is_retrograde(P0[j], P1[j]) && k < 8) {
            k = k + 1;
            r.retrograde_list[k] = body;
        }
    }

    const MoonAndNode mn = moon_and_node(T);
    longitudes[2] = mn.moon;
    longitudes[8] = mn.node;
    r.declinations[2] = mn.declination;
    longitudes[9] = static_cast<float>(longitudes[8] + 180.0);

    r.motion_fractions[1] = static_cast<float>(longitudes[1] + 90.0);
    r.motion_fractions[2] =
        static_cast<float>(static_cast<double>(longitudes[2]) - longitudes[1]);
    for (int i = 1; i <= 7; ++i) {
        float t = norm360(r.motion_fractions[i]);
        if (t > 180.0f) t = static_cast<float>(360.0 - t);
        r.motion_fractions[i] = static_cast<float>(t / 180.0);
    }

    const float ayanamsa = times.stage.ayanamsa;
    for (int i = 1; i <= kBodies; ++i)
        r.sidereal[i] = norm360(static_cast<double>(longitudes[i]) - ayanamsa);
    // Every tropical longitude but the Moon's and Ketu's is already reduced (the orbits,
    // the node, the ascendant and Gulika come so).
    r.tropical = longitudes;
    r.tropical[2] = norm360(longitudes[2]);
    r.tropical[9] = norm360(longitudes[9]);
    return r;
}

}  // namespace horo
