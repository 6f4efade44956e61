// print_charts: the square charts in both layouts, the order of names within a box, a box
// with more than ten names, and a second horoscope in the same run.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "horo/report/report.h"
#include "printer_capture.h"

namespace {

using horo::ChartSigns;
using sheet1_test::printed;

std::vector<std::string> charts(const ChartSigns& signs, int report_option, int show_outer) {
    const auto names = sheet1_test::planet_names();
    auto lines = printed([&] { horo::print_charts(names, signs, report_option, show_outer); });
    for (std::string& l : lines)
        while (!l.empty() && l.back() == ' ') l.pop_back();
    return lines;
}

ChartSigns all_in(int rasi, int navamsa, int bhava) {
    ChartSigns s;
    for (int i = 1; i <= 14; ++i) {
        s[1][i] = rasi;
        s[2][i] = navamsa;
        s[3][i] = bhava;
    }
    return s;
}

// RASI: Sun, Moon and Mars in MESHA (middle, lower, upper line of the left half), Mercury
// in MEENA, Jupiter and Ketu in MITHUNA, Venus KANYA, Saturn THULA, Rahu DHANUS, the
// ascendant MAKARA. NAVAMSA: all ten bodies in SIMHA, filling its box in slot order.
TEST(PrintCharts, Layout80Columns) {
    ChartSigns s = all_in(1, 5, 1);
    const int rasi[10] = {1, 1, 1, 12, 3, 6, 7, 9, 3, 10};
    for (int i = 1; i <= 10; ++i) s[1][i] = rasi[i - 1];
    const std::string border = " +-------+-------+-------+-------+   +-------+-------+-------+-------+";
    const std::string empty_top = " !       !       !       !       !   !       !       !       !       !";
    const std::string empty_mid = " !       !               !       !   !       !               !       !";
    const std::vector<std::string> expected = {
        border,
        empty_top,
        " !       !KUJ    !       !       !   !       !       !       !       !",
        " !BUD    !SUR    !       !GUR    !   !       !       !       !       !",
        " !       !CHA    !       !KET    !   !       !       !       !       !",
        empty_top,
        border,
        empty_mid, empty_mid, empty_mid, empty_mid, empty_mid,
        " +-------+    R A S I    +-------+   +-------+    NAVAMSA    +-------+",
        " !       !               !       !   !       !               !KET LAG!",
        " !       !               !       !   !       !               !KUJ SUK!",
        " !LAG    !               !       !   !       !               !SUR BUD!",
        " !       !               !       !   !       !               !CHA GUR!",
        " !       !               !       !   !       !               !SAN RAH!",
        border,
        empty_top,
        empty_top,
        " !RAH    !       !SAN    !SUK    !   !       !       !       !       !",
        empty_top,
        empty_top,
        border,
    };
    const auto lines = charts(s, 0, 0);
    EXPECT_EQ(lines, expected) << sheet1_test::joined(lines);
}

// 132 columns: three charts, full names, the outer bodies with show_outer; the BHAVA
// chart from row 3.
TEST(PrintCharts, Layout132Columns) {
    ChartSigns s = all_in(2, 2, 2);
    s[1][11] = 1;  // URAN in MESHA of the RASI chart
    s[3][14] = 6;  // GULI in KANYA of the BHAVA chart
    const auto lines = charts(s, 1, 1);
    ASSERT_EQ(lines.size(), 25u) << sheet1_test::joined(lines);
    const std::string box = "+---------+---------+---------+---------+   ";
    EXPECT_EQ(lines[0], std::string(box + box + box).substr(0, 3 * box.size() - 3));
    EXPECT_EQ(lines[12],
              "+---------+      R A S I      +---------+   +---------+      NAVAMSA      "
              "+---------+   +---------+       BHAVA       +---------+");
    // Box row 1, middle line: RISHABA holds SURY then (right half) BUDH; MESHA holds URAN.
    EXPECT_EQ(lines[3],
              "!         !URAN     !SURY BUDH!         !   !         !         !SURY BUDH!      "
              "   !   !         !         !SURY BUDH!         !");
    // Box row 4, middle line: GULI alone in KANYA of the BHAVA chart.
    EXPECT_EQ(lines[21],
              "!         !         !         !         !   !         !         !         !      "
              "   !   !         !         !         !GULI     !");
}

// More than ten names in one box: the first ten are shown in slot order, nothing is
// written into a neighbouring box, and a second call shows nothing of the first.
TEST(PrintCharts, CrowdedBoxAndSecondPerson) {
    const auto crowded = charts(all_in(1, 1, 1), 1, 1);
    ASSERT_EQ(crowded.size(), 25u);
    const std::vector<std::string> mesha = {
        crowded[1].substr(11, 9), crowded[2].substr(11, 9), crowded[3].substr(11, 9),
        crowded[4].substr(11, 9), crowded[5].substr(11, 9)};
    const std::vector<std::string> expected = {"KETU LAGN", "KUJA SUKR", "SURY BUDH",
                                               "CHAN GURU", "SANI RAHU"};
    EXPECT_EQ(mesha, expected) << sheet1_test::joined(crowded);
    for (const char* name : {"URAN", "NEPT", "PLUT", "GULI"})
        EXPECT_EQ(sheet1_test::joined(crowded).find(name), std::string::npos) << name;

    const auto second = charts(all_in(7, 7, 7), 1, 0);
    ASSERT_EQ(second.size(), 25u);
    for (int line = 1; line <= 5; ++line)
        EXPECT_EQ(second[line].substr(11, 9), "         ") << sheet1_test::joined(second);
    EXPECT_EQ(second[21].substr(21, 9), "SURY BUDH") << sheet1_test::joined(second);
}

}  // namespace
