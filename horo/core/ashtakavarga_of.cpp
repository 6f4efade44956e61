// ashtakavarga_of: the eight-source benefic points (bindus) of the seven planets Sun to
// Saturn in the twelve signs, reduced by the trine and same-lord purifications
// (reduce_bindus), with the three pindas of each planet and the SARVA sums.
//
//   stars    the sign of each body (bodies 1..7 and the ascendant, 10, are used)
//   returns  Ashtakavarga
//
// Each planet receives a point in the signs that lie at its favourable houses counted from
// eight references: the seven planets and the ascendant. The raw points do not depend on
// where the planets stand, only their signs do, so each planet's raw row always adds up
// to the same total (Sun 48, Moon 49, Mars 39, Mercury 54, Jupiter 56, Venus 52, Saturn
// 39; 337 in all).
//
// Notes
//   1. bindu_table is read strictly in sequence: the first house of every group after the
//      first is stored negated (it starts the next reference), and a 0 ends a planet.
//   2. A sign counts as occupied for the reductions when one of the seven planets stands
//      in it.
//   3. Sign pinda weighs the reduced points by sign_factor; planet pinda weighs the
//      reduced points in the signs of the seven planets by planet_factor.
#include <cstddef>

#include "horo/core/derive_chart.h"

namespace horo {

namespace {

// The favourable houses of each planet Sun..Saturn, eight groups each, counted from the
// Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn and the ascendant. A negative entry
// starts the next group; 0 ends the planet.
// clang-format off
constexpr std::int32_t bindu_table[] = {
    // Sun
    1, 2, 4, 7, 8, 9, 10, 11, -3, 6, 10, 11, -1, 2, 4, 7, 8, 9, 10, 11,
    -3, 5, 6, 9, 10, 11, 12, -5, 6, 9, 11, -6, 7, 12, -1, 2, 4, 7, 8, 9, 10, 11,
    -3, 4, 6, 10, 11, 12, 0,
    // Moon
    3, 6, 7, 8, 10, 11, -1, 3, 6, 7, 10, 11, -2, 3, 5, 6, 9, 10, 11,
    -1, 3, 4, 5, 7, 8, 10, 11, -1, 4, 7, 8, 10, 11, 12, -3, 4, 5, 7, 9, 10, 11,
    -3, 5, 6, 11, -3, 6, 10, 11, 0,
    // Mars
    3, 5, 6, 10, 11, -3, 6, 11, -1, 2, 4, 7, 8, 10, 11, -3, 5, 6, 11,
    -6, 10, 11, 12, -6, 8, 11, 12, -1, 4, 7, 8, 9, 10, 11, -1, 3, 6, 10, 11, 0,
    // Mercury
    5, 6, 9, 11, 12, -2, 4, 6, 8, 10, 11, -1, 2, 4, 7, 8, 9, 10, 11,
    -1, 3, 5, 6, 9, 10, 11, 12, -6, 8, 11, 12, -1, 2, 3, 4, 5, 8, 9, 11,
    -1, 2, 4, 7, 8, 9, 10, 11, -1, 2, 4, 6, 8, 10, 11, 0,
    // Jupiter
    1, 2, 3, 4, 7, 8, 9, 10, 11, -2, 5, 7, 9, 11, -1, 2, 4, 7, 8, 10, 11,
    -1, 2, 4, 5, 6, 9, 10, 11, -1, 2, 3, 4, 7, 8, 10, 11, -2, 5, 6, 9, 10, 11,
    -3, 5, 6, 12, -1, 2, 4, 5, 6, 7, 9, 10, 11, 0,
    // Venus
    8, 11, 12, -1, 2, 3, 4, 5, 8, 9, 11, 12, -3, 5, 6, 9, 11, 12, -3, 5, 6, 9, 11,
    -5, 8, 9, 10, 11, -1, 2, 3, 4, 5, 8, 9, 10, 11, -3, 4, 5, 8, 9, 10, 11,
    -1, 2, 3, 4, 5, 8, 9, 11, 0,
    // Saturn
    1, 2, 4, 7, 8, 10, 11, -3, 6, 11, -3, 5, 6, 10, 11, 12, -6, 8, 9, 10, 11, 12,
    -5, 6, 11, 12, -6, 11, 12, -3, 5, 6, 11, -1, 3, 4, 6, 10, 11, 0,
};
// clang-format on

// Weights of the sign pinda, by sign 1..12.
constexpr Table<std::int32_t, 12> sign_factor{{7, 10, 8, 4, 10, 5, 7, 8, 9, 5, 11, 12}};

// Weights of the planet pinda, by planet 1..7.
constexpr Table<std::int32_t, 7> planet_factor{{5, 5, 8, 5, 10, 7, 5}};

constexpr int kPlanets = 7;
constexpr int kReferences = 8;
constexpr int kAscendant = 10;

// One planet's raw bindus, reading bindu_table on from `next` (note 1).
void raw_bindus_of(const Table<std::int32_t, kReferences>& ref_sign, std::size_t& next,
                   Table<std::int32_t, 12>& raw) {
    int r = 1;
    std::int32_t base = ref_sign[1] - 1;
    for (;;) {
        const std::int32_t v = bindu_table[next++];
        if (v == 0) break;
        std::int32_t house;
        if (v < 0) {
            ++r;
            base = ref_sign[r] - 1;
            house = base - v;
        } else {
            house = base + v;
        }
        if (house > 12) house -= 12;
        ++raw[house];
    }
}

}  // namespace

Ashtakavarga ashtakavarga_of(const StarPositions& stars) {
    Table<std::int32_t, kReferences> ref_sign;
    for (int r = 1; r <= kPlanets; ++r) ref_sign[r] = stars.sign[r];
    ref_sign[kReferences] = stars.sign[kAscendant];

    Table<bool, 12> occupied;  // note 2
    for (int r = 1; r <= kPlanets; ++r) occupied[ref_sign[r]] = true;

    Ashtakavarga out;
    std::size_t next = 0;  // position in bindu_table, read on from planet to planet
    for (int planet = 1; planet <= kPlanets; ++planet) {
        Table<std::int32_t, 12>& raw = out.raw[planet];
        Table<std::int32_t, 12>& reduced = out.reduced[planet];
        raw_bindus_of(ref_sign, next, raw);
        reduced = raw;
        reduce_bindus(reduced, occupied);

        std::int32_t sign_pinda = 0;
        for (int s = 1; s <= 12; ++s) {
            out.sarva_raw[s] += raw[s];
            out.sarva_reduced[s] += reduced[s];
            sign_pinda += reduced[s] * sign_factor[s];
        }
        std::int32_t planet_pinda = 0;  // note 3
        for (int p = 1; p <= kPlanets; ++p) planet_pinda += reduced[ref_sign[p]] * planet_factor[p];
        out.sign_pinda[planet] = sign_pinda;
        out.planet_pinda[planet] = planet_pinda;
        out.purified_pinda[planet] = sign_pinda + planet_pinda;
    }
    return out;
}

}  // namespace horo
