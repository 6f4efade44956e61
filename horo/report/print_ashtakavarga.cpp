// print_ashtakavarga: the eight-source benefic points (bindus) of the seven planets Sun to
// Saturn in the twelve signs, reduced by the trine and same-lord purifications, with the
// three pindas of each planet; prints the SARVASHTAGA VARGA CHART and the SARVA row of
// sign totals.
//
//   planet_names  the 14 body names
//   chart_signs   row 1: the sign 1..12 of each body (bodies 1..7 and the ascendant, 10)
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
//   2. The trine and same-lord reductions are those of reduce_bindus; a sign counts as
//      occupied when one of the seven planets stands in it.
//   3. Sign pinda weighs the reduced points by sign_factor; planet pinda weighs the
//      reduced points in the signs of the seven planets by planet_factor.
#include <cstdint>

#include "fmtio/fmtio.h"
#include "horo/report/reduce_bindus.h"
#include "horo/report/report.h"

namespace horo {

namespace {

// The favourable houses of each planet Sun..Saturn, eight groups each, counted from the
// Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn and the ascendant. A negative entry
// starts the next group; 0 ends the planet.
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

// Weights of the sign pinda, by sign 1..12.
constexpr Table<std::int32_t, 12> sign_factor{{7, 10, 8, 4, 10, 5, 7, 8, 9, 5, 11, 12}};

// Weights of the planet pinda, by planet 1..7.
constexpr Table<std::int32_t, 7> planet_factor{{5, 5, 8, 5, 10, 7, 5}};

constexpr int kPlanets = 7;
constexpr int kReferences = 8;
constexpr int kAscendant = 10;

}  // namespace

void print_ashtakavarga(const Names& planet_names, const ChartSigns& chart_signs) {
    static const fmtio::Format heading(
        "(/' SARVASHTAGA VARGA CHART :'/1X,25('-'),87X,'RASI',       ' GRAHA SODYA'/12X,"
        "'MESHA   RISHABH MITHUNA KATAKA  ',            'SIMHA   KANYA   THULA   VRISCHK "
        "DHANUS  MAKARA  KUMBHA  ',       'MEENA       PINDA PINDA PINDA'/12X,117('-')/)");
    static const fmtio::Format planet_row(
        "(1X,A4,4X,12(3X,A1,I1,'(',I1,')'),6X,3I6)");
    static const fmtio::Format sarva_row("(/1X,'SARVA',3X,12(I4,'(',I2,')'))");

    fmtio::write_record(kPrinterUnit, heading);

    Table<std::int32_t, kReferences> ref_sign;
    for (int r = 1; r <= kPlanets; ++r) ref_sign[r] = chart_signs[1][r];
    ref_sign[kReferences] = chart_signs[1][kAscendant];

    Table<bool, 12> occupied;
    for (int r = 1; r <= kPlanets; ++r) occupied[ref_sign[r]] = true;

    Table<std::int32_t, 12> sarva_raw;
    Table<std::int32_t, 12> sarva_reduced;
    Table<TextCell, 12> occupied_mark;
    const TextCell blank{};
    const TextCell star = TextCell::of("*");

    std::size_t next = 0;  // position in bindu_table, read on from planet to planet
    for (int planet = 1; planet <= kPlanets; ++planet) {
        Table<std::int32_t, 12> raw_bindus;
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
            ++raw_bindus[house];
        }

        Table<std::int32_t, 12> reduced_bindus = raw_bindus;
        for (int s = 1; s <= 12; ++s) sarva_raw[s] += raw_bindus[s];

        reduce_bindus(reduced_bindus, occupied);

        for (int s = 1; s <= 12; ++s) sarva_reduced[s] += reduced_bindus[s];

        std::int32_t sign_pinda = 0;
        for (int s = 1; s <= 12; ++s) sign_pinda += reduced_bindus[s] * sign_factor[s];
        std::int32_t planet_pinda = 0;
        for (int p = 1; p <= kPlanets; ++p)
            planet_pinda += reduced_bindus[ref_sign[p]] * planet_factor[p];
        const std::int32_t purified_pinda = sign_pinda + planet_pinda;

        occupied_mark[ref_sign[planet]] = star;
        fmtio::ItemList items;
        items.add(planet_names[planet]);
        for (int s = 1; s <= 12; ++s) {
            items.add(occupied_mark[s]);
            items.add(raw_bindus[s]);
            items.add(reduced_bindus[s]);
        }
        items.add(sign_pinda);
        items.add(planet_pinda);
        items.add(purified_pinda);
        fmtio::write_items(kPrinterUnit, planet_row, items);
        occupied_mark[ref_sign[planet]] = blank;
    }

    fmtio::ItemList totals;
    for (int s = 1; s <= 12; ++s) {
        totals.add(sarva_raw[s]);
        totals.add(sarva_reduced[s]);
    }
    fmtio::write_items(kPrinterUnit, sarva_row, totals);
}

}  // namespace horo
