// saptavarga_of: the divisional charts of the ten bodies Sun to ascendant (divisions_of)
// and the dignity of the seven planets in the first seven divisions, their saptavarga
// strength for the strengths table.
//
//   sidereal  sidereal longitudes, degrees, 0 <= L < 360
//   stars     the sign and navamsa sign of each body
//   returns   Saptavarga: divisions[body][k] for bodies 1..10, strength of planets 1..7
//
// Dignity: the lord of each division is compared with the planet by the natural relation
// (friend, neutral, enemy) and the temporary one (friend when the lord stands in the
// 2nd to 4th sign from the planet, counted both ways), giving one of six compound
// relations from great enemy to own, worth 1 to 16 thirty-seconds of a rupa. In the RASI
// the moolatrikona sign is worth 0.75 instead.
//
// Notes
//   1. The temporary distance is |sign of lord - sign of planet| + 1 folded above 7 to
//      14 - t, as the program has always counted it.
//   2. DASAMSA is derived but not scored; RAHU, KETU and LAGN are derived and not scored.
#include <cstdlib>

#include "horo/core/derive_chart.h"

namespace horo {

namespace {

// Natural relation of planet (row) to lord (column), Sun..Saturn: 1 friend, 0 neutral,
// -1 enemy, 4 the planet itself.
constexpr Table<Table<std::int32_t, 7>, 7> natural_relation{{
    {{4, 1, 1, 0, 1, -1, -1}},   // SURY
    {{1, 4, 0, 1, 0, 0, 0}},     // CHAN
    {{1, 1, 4, -1, 1, 0, 0}},    // KUJA
    {{1, -1, 0, 4, 0, 1, 0}},    // BUDH
    {{1, 1, 1, -1, 4, -1, 0}},   // GURU
    {{-1, -1, 0, 1, 0, 4, 1}},   // SUKR
    {{-1, -1, -1, 1, 0, 1, 4}},  // SANI
}};

// Points by compound relation 1..6 (great enemy, enemy, neutral, friend, great friend,
// own), in thirty-seconds of a rupa.
constexpr Table<std::int32_t, 6> dignity_points{{1, 2, 4, 8, 12, 16}};

// Moolatrikona sign of each planet 1..7.
constexpr Table<std::int32_t, 7> moolatrikona_sign{{5, 2, 1, 6, 9, 7, 11}};

constexpr int kScoredDivisions = 7;
constexpr int kScoredPlanets = 7;

// The dignity of planet `body` in sign s in division k, whose lord is `lord`.
float dignity_score(int body, int k, std::int32_t s, std::int32_t lord,
                    const StarPositions& stars) {
    std::int32_t t = std::abs(stars.sign[lord] - s) + 1;  // note 1
    if (t > 7) t = 14 - t;
    const std::int32_t temporary = (t >= 2 && t <= 4) ? 1 : -1;
    const std::int32_t compound = natural_relation[body][lord] + temporary + 3;
    if (k == kRasi && s == moolatrikona_sign[body]) return 0.75f;
    return static_cast<float>(dignity_points[compound] / 32.0);
}

}  // namespace

Saptavarga saptavarga_of(const Table<float, 14>& sidereal, const StarPositions& stars) {
    Saptavarga out;
    for (int body = 1; body <= kDivisionBodies; ++body) {
        const std::int32_t s = stars.sign[body];
        out.divisions[body] = divisions_of(sidereal[body], s, stars.navamsa[body]);
        if (body > kScoredPlanets) continue;
        for (int k = 1; k <= kScoredDivisions; ++k) {
            const float score = dignity_score(body, k, s, out.divisions[body][k].lord, stars);
            out.strength[body] =
                static_cast<float>(static_cast<double>(out.strength[body]) + score);
        }
    }
    return out;
}

}  // namespace horo
