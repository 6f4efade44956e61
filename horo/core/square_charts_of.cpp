// square_charts_of: the bodies of each sign's box in the south-Indian square charts, RASI
// (sign), NAVAMSA (navamsa sign) and BHAVA (house sign), in the order the text chart
// places them: body order, bodies 1..10, or 1..14 when show_outer >= 1.
//
// Notes
//   1. A box holds ten names. Real positions never put more than ten bodies in one sign;
//      should that happen, the bodies after the tenth are left out of the box.
//   2. The BHAVA chart is filled in both layouts (the 80-column sheet does not print it).
//   3. A sign outside 1..12 (never derived) places no body.
#include "horo/core/derive_chart.h"

namespace horo {

Table<SquareChart, 3> square_charts_of(const StarPositions& stars, const Houses& houses,
                                       std::int32_t show_outer) {
    const Table<std::int32_t, 14>* signs[3] = {&stars.sign, &stars.navamsa, &houses.bhava_sign};
    const int np = show_outer >= 1 ? 14 : 10;
    Table<SquareChart, 3> charts;
    for (int j = 1; j <= 3; ++j) {
        SquareChart& c = charts[j];
        for (int i = 1; i <= np; ++i) {
            const std::int32_t s = (*signs[j - 1])[i];
            if (s < 1 || s > 12) continue;                   // note 3
            if (c.count[s] == c.bodies[s].size()) continue;  // note 1
            c.count[s] += 1;
            c.bodies[s][c.count[s]] = i;
        }
    }
    return charts;
}

}  // namespace horo
