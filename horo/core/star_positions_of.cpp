// star_positions_of: the star positions of the fourteen bodies (star_of), the Moon's tithi
// and the yoga, and the retrograde bodies of the sheet's retrograde line.
//
//   planets     sidereal longitudes of the 14 bodies and the retrograde list (body
//               indices in the order found; the first 0 ends it)
//   show_outer  0: the sheet shows bodies 1..10, so the retrograde line names no body
//               above 10; 1 or more: bodies 1..14
//   returns     every field of StarPositions
//
// Notes
//   1. All fourteen bodies are always derived; show_outer only chooses what is shown.
//   2. The retrograde line names the leading entries of the list: it stops at the first
//      0, after 8 entries or, with show_outer 0, at the first outer body (a later entry is
//      not shown even if it is below 11). retrograde marks every body of the list.
#include "horo/core/derive_chart.h"

namespace horo {

StarPositions star_positions_of(const PlanetResults& planets, std::int32_t show_outer) {
    StarPositions s;
    for (int i = 1; i <= kBodies; ++i) {
        const StarPlace p = star_of(planets.sidereal[i]);
        s.deg_of[i] = p.deg;
        s.min_of[i] = p.min;
        s.sign_degrees[i] = p.deg - 30 * (p.sign - 1);
        s.star_of[i] = p.star;
        s.pada_of[i] = p.pada;
        s.star_lord[i] = p.lord;
        s.sign[i] = p.sign;
        s.navamsa[i] = p.navamsa;
    }
    const Tithi t = tithi_of(planets.sidereal[1], planets.sidereal[2]);
    s.tithi = t.tithi;
    s.paksha = t.paksha;
    s.yoga = yoga_of(planets.sidereal[1], planets.sidereal[2]);

    bool shown = true;
    for (int k = 1; k <= planets.retrograde_list.size(); ++k) {
        const std::int32_t body = planets.retrograde_list[k];
        if (body < 1 || body > kBodies) break;  // 0 ends the list
        s.retrograde[body] = true;
        if (show_outer == 0 && body > 10) shown = false;  // note 2
        if (shown) s.retrograde_shown = k;
    }
    return s;
}

}  // namespace horo
