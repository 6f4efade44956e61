// reduce_bindus: the trine reduction and the same-lord reduction of one planet's benefic
// points (bindus) in the twelve signs, as ashtakavarga_of applies them.
//
//   bindus    in: raw points of signs 1..12; out: reduced points
//   occupied  sign s holds one of the planets Sun..Saturn
//
// Notes
//   1. Trine reduction, for the trines (1, 5, 9), (2, 6, 10), (3, 7, 11), (4, 8, 12): when
//      two of the three signs hold 0 the third is set to 0; then the least of the three
//      is taken from each, so three equal values all become 0 and 2, 0, 4 is unchanged.
//   2. Same-lord reduction, for the pairs of signs with one lord, in the order (1, 8),
//      (2, 7), (3, 6), (9, 12), (10, 11) (Mars, Venus, Mercury, Jupiter, Saturn; the Sun
//      and Moon rule one sign each). Nothing changes when both signs are occupied or
//      either holds 0. Otherwise, with vx and vy the two values:
//        neither occupied  vx > vy: x = vy;  vx = vy: both 0;  vx < vy: y = vx
//        x occupied        vx >= vy: y = 0;  vx < vy: y = vx
//        y occupied        vx <= vy: x = 0;  vx > vy: x = vy
//   3. Neither step ever raises a value, so a sign the trine step empties stays empty.
#include "horo/core/derive_chart.h"

#include <algorithm>

namespace horo {

namespace {

// Pairs of signs with one lord.
struct SignPair {
    int x, y;
};
constexpr SignPair same_lord_pairs[] = {{1, 8}, {2, 7}, {3, 6}, {9, 12}, {10, 11}};

}  // namespace

void reduce_bindus(Table<std::int32_t, 12>& bindus, const Table<bool, 12>& occupied) {
    for (int i = 1; i <= 4; ++i) {
        std::int32_t* v[3] = {&bindus[i], &bindus[i + 4], &bindus[i + 8]};
        const int zeros = (*v[0] == 0) + (*v[1] == 0) + (*v[2] == 0);
        if (zeros == 2)
            for (std::int32_t* p : v) *p = 0;
        const std::int32_t least = std::min({*v[0], *v[1], *v[2]});
        for (std::int32_t* p : v) *p -= least;
    }

    for (const SignPair& pair : same_lord_pairs) {
        std::int32_t& vx = bindus[pair.x];
        std::int32_t& vy = bindus[pair.y];
        const bool ox = occupied[pair.x];
        const bool oy = occupied[pair.y];
        if ((ox && oy) || vx == 0 || vy == 0) continue;
        if (!ox && !oy) {
            if (vx > vy) {
                vx = vy;
            } else if (vx == vy) {
                vx = 0;
                vy = 0;
            } else {
                vy = vx;
            }
        } else if (ox) {
            vy = vx >= vy ? 0 : vx;
        } else {
            vx = vx <= vy ? 0 : vy;
        }
    }
}

}  // namespace horo
