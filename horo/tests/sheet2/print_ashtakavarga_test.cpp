// The ashtakavarga of the chart and reduce_bindus: the raw totals that follow from the
// table whatever the chart, the SARVA sums, the pindas, houses counted past 12, and the
// trine and same-lord reductions.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "horo/tests/support/sheet_support.h"

namespace {

using horo::Table;

// The ashtakavarga of a chart whose Sun .. Saturn stand in signs ref[1..7] and whose
// ascendant stands in ref[8].
horo::Ashtakavarga ashtakavarga_of(const Table<int, 8>& ref) {
    sheet_test::Person p;
    for (int r = 1; r <= 7; ++r) p.planets.sidereal[r] = 30.0f * static_cast<float>(ref[r] - 1);
    p.planets.sidereal[10] = 30.0f * static_cast<float>(ref[8] - 1);
    return p.chart().ashtakavarga;
}

// The raw points depend only on the table, so each planet's row adds up to the length of
// its eight groups and the raw SARVA row to 337, whatever the chart; the SARVA row holds
// the column sums; the reductions never raise a value; the purified pinda is the sum of
// the other two, and the sign and planet pindas weigh the reduced points.
TEST(Ashtakavarga, TotalsWhateverTheChart) {
    const int raw_total[8] = {0, 48, 49, 39, 54, 56, 52, 39};
    const int sign_factor[13] = {0, 7, 10, 8, 4, 10, 5, 7, 8, 9, 5, 11, 12};
    const int planet_factor[8] = {0, 5, 5, 8, 5, 10, 7, 5};
    std::uint32_t seed = 12345;
    auto next_sign = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 16) % 12) + 1;
    };
    for (int n = 0; n < 200; ++n) {
        Table<int, 8> ref;
        for (int r = 1; r <= 8; ++r) ref[r] = n == 0 ? 1 : next_sign();  // first all in MESHA
        SCOPED_TRACE(n);
        const horo::Ashtakavarga a = ashtakavarga_of(ref);
        std::array<int, 13> col_raw{}, col_reduced{};
        int sarva = 0;
        for (int planet = 1; planet <= 7; ++planet) {
            int sum = 0, sign_pinda = 0, planet_pinda = 0;
            for (int s = 1; s <= 12; ++s) {
                sum += a.raw[planet][s];
                col_raw[s] += a.raw[planet][s];
                col_reduced[s] += a.reduced[planet][s];
                sign_pinda += a.reduced[planet][s] * sign_factor[s];
                EXPECT_LE(a.reduced[planet][s], a.raw[planet][s]);
                EXPECT_GE(a.reduced[planet][s], 0);
            }
            for (int r = 1; r <= 7; ++r)
                planet_pinda += a.reduced[planet][ref[r]] * planet_factor[r];
            EXPECT_EQ(sum, raw_total[planet]) << planet;
            EXPECT_EQ(a.sign_pinda[planet], sign_pinda);
            EXPECT_EQ(a.planet_pinda[planet], planet_pinda);
            EXPECT_EQ(a.purified_pinda[planet], sign_pinda + planet_pinda);
        }
        for (int s = 1; s <= 12; ++s) {
            EXPECT_EQ(a.sarva_raw[s], col_raw[s]);
            EXPECT_EQ(a.sarva_reduced[s], col_reduced[s]);
            sarva += a.sarva_raw[s];
        }
        EXPECT_EQ(sarva, 337);
    }
}

// All eight references in MEENA: the Sun's 11th house from each reference lands in
// MAKARA (12 + 11 - 12 = 10 after the wrap) for the seven groups that hold 11, and its
// 1st house in MEENA for the three groups that hold 1.
TEST(Ashtakavarga, HousesWrapPastTwelve) {
    Table<int, 8> ref;
    for (int r = 1; r <= 8; ++r) ref[r] = 12;
    const horo::Ashtakavarga a = ashtakavarga_of(ref);
    EXPECT_EQ(a.raw[1][10], 7);
    EXPECT_EQ(a.raw[1][12], 3);
}

Table<std::int32_t, 12> bindus_of(const std::array<int, 12>& v) {
    Table<std::int32_t, 12> t;
    for (int s = 1; s <= 12; ++s) t[s] = v[static_cast<size_t>(s - 1)];
    return t;
}

TEST(ReduceBindus, TrineAndSameLordCases) {
    struct Case {
        const char* what;
        std::array<int, 12> raw;
        std::vector<int> occupied_signs;
        std::array<int, 12> reduced;
    };
    // Signs 4 and 5 belong to no same-lord pair, so the trine cases put their values
    // there or leave the pair partner at 0. The same-lord cases keep MESHA's trine
    // (1, 5, 9) and VRICHIKA's (4, 8, 12) from changing by giving 5 and 4 one point.
    // clang-format off
    const Case cases[] = {
        {"trine 3 3 3 becomes 0 0 0",
         {0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 3}, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"trine 0 0 5 becomes 0, the 5 first",
         {0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"trine 0 0 5 becomes 0, the 5 second",
         {0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0}, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"trine 0 0 5 becomes 0, the 5 third",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"trine 2 0 4 is unchanged",
         {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 4}, {}, {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 4}},
        {"trine least taken from each: 4 2 3 becomes 2 0 1",
         {0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 3}, {8, 12}, {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"MESHA 4 VRICHIKA 2, neither occupied: 2 and 2",
         {4, 0, 0, 1, 1, 0, 0, 2, 0, 0, 0, 0}, {}, {2, 0, 0, 1, 1, 0, 0, 2, 0, 0, 0, 0}},
        {"MESHA 2 VRICHIKA 4, neither occupied: 2 and 2",
         {2, 0, 0, 1, 1, 0, 0, 4, 0, 0, 0, 0}, {}, {2, 0, 0, 1, 1, 0, 0, 2, 0, 0, 0, 0}},
        {"MESHA 3 VRICHIKA 3, neither occupied: both 0",
         {3, 0, 0, 1, 1, 0, 0, 3, 0, 0, 0, 0}, {}, {0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"MESHA occupied, 4 and 2: 4 and 0",
         {4, 0, 0, 1, 1, 0, 0, 2, 0, 0, 0, 0}, {1}, {4, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"MESHA occupied, 2 and 4: 2 and 2",
         {2, 0, 0, 1, 1, 0, 0, 4, 0, 0, 0, 0}, {1}, {2, 0, 0, 1, 1, 0, 0, 2, 0, 0, 0, 0}},
        {"VRICHIKA occupied, 3 and 3: MESHA 0",
         {3, 0, 0, 1, 1, 0, 0, 3, 0, 0, 0, 0}, {8}, {0, 0, 0, 1, 1, 0, 0, 3, 0, 0, 0, 0}},
        {"VRICHIKA occupied, 4 and 2: MESHA 2",
         {4, 0, 0, 1, 1, 0, 0, 2, 0, 0, 0, 0}, {8}, {2, 0, 0, 1, 1, 0, 0, 2, 0, 0, 0, 0}},
        {"both occupied: unchanged",
         {4, 0, 0, 1, 1, 0, 0, 2, 0, 0, 0, 0}, {1, 8}, {4, 0, 0, 1, 1, 0, 0, 2, 0, 0, 0, 0}},
        {"THULA 0: RISHABA's pair unchanged",
         {0, 5, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, {}, {0, 5, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"all five pairs, neither occupied",
         {3, 3, 3, 3, 3, 2, 3, 3, 3, 4, 5, 3},
         {},
         // trines: (3,3,3)->0, (3,2,4)->(1,0,2), (3,3,5)->(0,0,2), (3,3,3)->0; then only
         // KUMBHA 2 with MAKARA 2 in a pair of non-zero values: both 0.
         {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table<std::int32_t, 12> b = bindus_of(c.raw);
        Table<bool, 12> occupied;
        for (int s : c.occupied_signs) occupied[s] = true;
        horo::reduce_bindus(b, occupied);
        for (int s = 1; s <= 12; ++s) EXPECT_EQ(b[s], c.reduced[static_cast<size_t>(s - 1)]) << s;
    }
}

}  // namespace
