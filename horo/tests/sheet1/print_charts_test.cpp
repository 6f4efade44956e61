// The square charts: the bodies of each sign's box in the order the text chart places
// them, the outer bodies only when shown, at most ten names a box; and the printed boxes,
// whose slot order (middle, lower, upper line of the left half, then the right half, the
// corners last) no real chart fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "horo/report/report.h"
#include "horo/tests/support/sheet_support.h"

namespace {

using horo::SquareChart;

std::vector<int> bodies_in(const SquareChart& c, int sign) {
    std::vector<int> out;
    for (int a = 1; a <= c.count[sign]; ++a) out.push_back(c.bodies[sign][a]);
    return out;
}

// RASI: Sun, Moon and Mars in MESHA, Mercury in MEENA, Jupiter and Ketu in MITHUNA, Venus
// KANYA, Saturn THULA, Rahu DHANUS, the ascendant MAKARA, the outer bodies in MESHA.
TEST(SquareCharts, BodiesInTheirBoxesInBodyOrder) {
    struct Case {
        int show_outer;
        std::vector<int> mesha;
    };
    for (const Case& c : {Case{0, {1, 2, 3}}, Case{1, {1, 2, 3, 11, 12, 13, 14}}}) {
        SCOPED_TRACE(c.show_outer);
        sheet_test::Person p({5, 10, 20, 340, 75, 160, 190, 250, 70, 280, 1, 2, 3, 4});
        p.birth.show_outer = c.show_outer;
        const horo::Chart chart = p.chart();
        const SquareChart& rasi = chart.square_charts[horo::kRasiChart];
        EXPECT_EQ(bodies_in(rasi, 1), c.mesha);
        EXPECT_EQ(bodies_in(rasi, 12), std::vector<int>{4});
        EXPECT_EQ(bodies_in(rasi, 3), (std::vector<int>{5, 9}));
        EXPECT_EQ(bodies_in(rasi, 6), std::vector<int>{6});
        EXPECT_EQ(bodies_in(rasi, 10), std::vector<int>{10});
        EXPECT_TRUE(bodies_in(rasi, 2).empty());
        // The NAVAMSA and BHAVA charts hold the same bodies, by their own signs.
        for (const int kind : {horo::kNavamsaChart, horo::kBhavaChart}) {
            const SquareChart& other = chart.square_charts[kind];
            int total = 0;
            for (int s = 1; s <= 12; ++s) {
                for (const int body : bodies_in(other, s)) {
                    const int sign = kind == horo::kNavamsaChart ? chart.stars.navamsa[body]
                                                                 : chart.houses.bhava_sign[body];
                    EXPECT_EQ(sign, s) << body;
                    ++total;
                }
            }
            EXPECT_EQ(total, c.show_outer ? 14 : 10);
        }
    }
}

// Fourteen bodies in one sign: the first ten are placed, in body order.
TEST(SquareCharts, TenNamesABox) {
    sheet_test::Person p({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    const SquareChart rasi = p.chart().square_charts[horo::kRasiChart];
    EXPECT_EQ(bodies_in(rasi, 1), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// A box of ten names printed in slot order, in both layouts (the 80-column one cuts the
// names to three characters), and nothing in the neighbouring boxes.
TEST(PrintCharts, FullBoxInSlotOrder) {
    horo::Chart chart;
    for (int j = 1; j <= 3; ++j) {
        SquareChart& c = chart.square_charts[j];
        c.count[1] = 10;  // MESHA: the second box of the top row
        for (int a = 1; a <= 10; ++a) c.bodies[1][a] = a;
    }
    struct Case {
        int report_option;
        std::vector<std::string> mesha;  // the box's five lines
        std::size_t column, width;
    };
    const Case cases[] = {
        {1, {"KETU LAGN", "KUJA SUKR", "SURY BUDH", "CHAN GURU", "SANI RAHU"}, 11, 9},
        {0, {"KET LAG", "KUJ SUK", "SUR BUD", "CHA GUR", "SAN RAH"}, 10, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report_option);
        chart.birth.report_option = c.report_option;
        const auto lines = sheet_test::run_units([&] { horo::print_charts(chart); }).printer;
        ASSERT_EQ(lines.size(), 25u) << sheet_test::joined(lines);
        std::vector<std::string> mesha;
        for (int line = 1; line <= 5; ++line) {
            mesha.push_back(lines[static_cast<std::size_t>(line)].substr(c.column, c.width));
            const std::string rest =
                lines[static_cast<std::size_t>(line)].substr(c.column + c.width + 1);
            const std::string meena = lines[static_cast<std::size_t>(line)].substr(0, c.column - 1);
            EXPECT_EQ(meena.find_first_not_of(" !"), std::string::npos) << meena;
            EXPECT_EQ(rest.substr(0, 20).find_first_not_of(" !"), std::string::npos) << rest;
        }
        EXPECT_EQ(mesha, c.mesha) << sheet_test::joined(lines);
    }
}

}  // namespace
