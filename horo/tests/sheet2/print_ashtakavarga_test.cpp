// print_ashtakavarga and reduce_bindus: the raw totals that follow from the table whatever
// the chart, the SARVA row, the marks, houses counted past 12, and the trine and
// same-lord reductions.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "horo/report/reduce_bindus.h"
#include "horo/report/report.h"
#include "sheet2_support.h"

namespace {

using horo::Table;

// One printed planet row "(1X,A4,4X,12(3X,A1,I1,'(',I1,')'),6X,3I6)", read back by column.
struct Row {
    std::string name;
    std::array<char, 13> mark{};
    std::array<int, 13> raw{}, reduced{};
    int sign_pinda = 0, planet_pinda = 0, purified_pinda = 0;
};

Row parse_row(const std::string& line) {
    Row r;
    r.name = line.substr(0, 4);
    for (int s = 1; s <= 12; ++s) {
        const int c = 8 + 8 * (s - 1);
        EXPECT_EQ(line.substr(c, 3), "   ");
        EXPECT_EQ(line[c + 5], '(');
        EXPECT_EQ(line[c + 7], ')');
        r.mark[s] = line[c + 3];
        r.raw[s] = line[c + 4] - '0';
        r.reduced[s] = line[c + 6] - '0';
    }
    r.sign_pinda = std::stoi(line.substr(110, 6));
    r.planet_pinda = std::stoi(line.substr(116, 6));
    r.purified_pinda = std::stoi(line.substr(122, 6));
    return r;
}

struct Chart {
    Table<int, 8> ref;  // signs of the Sun .. Saturn and of the ascendant
};

struct Printed {
    std::vector<std::string> lines;
    std::vector<Row> rows;           // Sun .. Saturn
    std::array<int, 13> sarva_raw{}, sarva_reduced{};
};

Printed run(const Chart& chart) {
    horo::ChartSigns signs;
    for (int i = 1; i <= 14; ++i) signs[1][i] = 1;
    for (int r = 1; r <= 7; ++r) signs[1][r] = chart.ref[r];
    signs[1][10] = chart.ref[8];
    const auto names = sheet2_test::planet_names();
    Printed p;
    p.lines = sheet2_test::run_units([&] { horo::print_ashtakavarga(names, signs); }).printer;
    EXPECT_EQ(p.lines.size(), 15u) << sheet2_test::joined(p.lines);
    if (p.lines.size() != 15u) return p;
    for (int i = 6; i <= 12; ++i) p.rows.push_back(parse_row(p.lines[i]));
    // "(/1X,'SARVA',3X,12(I4,'(',I2,')'))"
    const std::string& sarva = p.lines[14];
    EXPECT_EQ(sarva.substr(0, 8), "SARVA   ");
    for (int s = 1; s <= 12; ++s) {
        const int c = 8 + 8 * (s - 1);
        p.sarva_raw[s] = std::stoi(sarva.substr(c, 4));
        p.sarva_reduced[s] = std::stoi(sarva.substr(c + 5, 2));
    }
    return p;
}

TEST(Ashtakavarga, HeadingLines) {
    Chart chart;
    for (int r = 1; r <= 8; ++r) chart.ref[r] = r;
    const Printed p = run(chart);
    ASSERT_EQ(p.lines.size(), 15u);
    EXPECT_EQ(p.lines[0], "");
    EXPECT_EQ(p.lines[1], "SARVASHTAGA VARGA CHART :");
    EXPECT_EQ(p.lines[2], std::string(25, '-') + std::string(87, ' ') + "RASI GRAHA SODYA");
    EXPECT_EQ(p.lines[3], std::string(11, ' ') +
                              "MESHA   RISHABH MITHUNA KATAKA  SIMHA   KANYA   THULA   VRISCHK "
                              "DHANUS  MAKARA  KUMBHA  MEENA       PINDA PINDA PINDA");
    EXPECT_EQ(p.lines[4], std::string(11, ' ') + std::string(117, '-'));
    EXPECT_EQ(p.lines[5], "");
    EXPECT_EQ(p.lines[13], "");
    EXPECT_EQ(p.rows[0].name, "SURY");
    EXPECT_EQ(p.rows[6].name, "SANI");
}

// The raw points depend only on the table, so each planet's row adds up to the length of
// its eight groups and the raw SARVA row to 337, whatever the chart; the SARVA row holds
// the column sums; the mark stands in the planet's own sign only; the reductions never
// raise a value; the purified pinda is the sum of the other two.
TEST(Ashtakavarga, TotalsWhateverTheChart) {
    const int raw_total[8] = {0, 48, 49, 39, 54, 56, 52, 39};
    std::uint32_t seed = 12345;
    auto next_sign = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 16) % 12) + 1;
    };
    for (int n = 0; n < 200; ++n) {
        Chart chart;
        for (int r = 1; r <= 8; ++r) chart.ref[r] = next_sign();
        if (n == 0)
            for (int r = 1; r <= 8; ++r) chart.ref[r] = 1;  // everything in MESHA
        SCOPED_TRACE(n);
        const Printed p = run(chart);
        ASSERT_EQ(p.rows.size(), 7u);
        std::array<int, 13> col_raw{}, col_reduced{};
        for (int planet = 1; planet <= 7; ++planet) {
            const Row& row = p.rows[planet - 1];
            int sum = 0;
            for (int s = 1; s <= 12; ++s) {
                sum += row.raw[s];
                col_raw[s] += row.raw[s];
                col_reduced[s] += row.reduced[s];
                EXPECT_LE(row.reduced[s], row.raw[s]);
                EXPECT_GE(row.reduced[s], 0);
                EXPECT_EQ(row.mark[s], s == chart.ref[planet] ? '*' : ' ');
            }
            EXPECT_EQ(sum, raw_total[planet]) << row.name;
            EXPECT_EQ(row.purified_pinda, row.sign_pinda + row.planet_pinda);
        }
        int sarva = 0;
        for (int s = 1; s <= 12; ++s) {
            EXPECT_EQ(p.sarva_raw[s], col_raw[s]);
            EXPECT_EQ(p.sarva_reduced[s], col_reduced[s]);
            sarva += p.sarva_raw[s];
        }
        EXPECT_EQ(sarva, 337);
    }
}

// All eight references in MEENA: the Sun's 11th house from each reference lands in
// MAKARA (12 + 11 - 12 = 10 after the wrap) for the seven groups that hold 11, and its
// 1st house in MEENA for the three groups that hold 1.
TEST(Ashtakavarga, HousesWrapPastTwelve) {
    Chart chart;
    for (int r = 1; r <= 8; ++r) chart.ref[r] = 12;
    const Printed p = run(chart);
    ASSERT_EQ(p.rows.size(), 7u);
    EXPECT_EQ(p.rows[0].raw[10], 7);
    EXPECT_EQ(p.rows[0].raw[12], 3);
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
