// print_saptavarga: the prompt and header of the second sheet, the eight divisions of the
// HORA, THRIMSAMSA and DASAMSA edge cases, and the dignity score with the moolatrikona
// sign, the temporary relation and the unscored DASAMSA.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "horo/report/report.h"
#include "sheet2_support.h"

namespace {

using sheet2_test::Chart;

// Sums of a few multiples of 1/32 in float are exact; allow one float step.
constexpr double kScoreTol = 1e-6;

// Divisions as printed: eight 8-character cells from column 22, 12 columns apart.
constexpr int kFirstCellColumn = 22;
constexpr int kCellPitch = 12;

const horo::Table<fmtio::TextCell, 6> kName = [] {
    horo::Table<fmtio::TextCell, 6> t;
    constexpr auto c = fmtio::cells<6>("VASUDEVAN SRINIVASA IYER");
    for (int i = 1; i <= 6; ++i) t[i] = c.c[i - 1];
    return t;
}();

struct SaptavargaRun {
    sheet2_test::Printed out;
    horo::Table<float, 7> strength;
};

SaptavargaRun run(const Chart& chart) {
    SaptavargaRun r;
    for (int i = 1; i <= 7; ++i) r.strength[i] = 99.0f;  // must be cleared at entry
    const auto names = sheet2_test::planet_names();
    r.out = sheet2_test::run_units([&] {
        horo::print_saptavarga(names, chart.longitudes, chart.signs, kName, r.strength);
    });
    return r;
}

// The eight division cells of a body's line, trailing blanks removed.
std::vector<std::string> cells_of(const std::vector<std::string>& lines, int body) {
    const std::string& line = lines.at(4 + body);
    std::vector<std::string> cells;
    for (int k = 0; k < 8; ++k) {
        std::string c = line.substr(kFirstCellColumn + kCellPitch * k, 8);
        while (!c.empty() && c.back() == ' ') c.pop_back();
        cells.push_back(c);
    }
    return cells;
}

// Sun at 130 (SIMHA, moolatrikona) and the other bodies at 0 of MESHA.
Chart sun_in_simha() {
    const float lon[10] = {130.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    return Chart(lon);
}

TEST(Saptavarga, PromptHeaderAndLayout) {
    const SaptavargaRun r = run(sun_in_simha());
    EXPECT_EQ(r.out.screen,
              "ALIGN THE TOP OF THE PAGE WITH THE PRINT HEAD & PRESS ANY KEY\n");
    const std::vector<std::string> expected_head = {
        std::string(55, ' ') + "HOROSCOPE OF  VASUDEVAN SRINIVASA IYER",
        "",
        "SAPTHAVARGA :        RASI        HORA        DREKKANA    SAPTAMSA    NAVAMSA     "
        "DWADASAMSA  THRIMSAMSA  DASAMSA",
        "-------------        " + std::string(91, '-'),
        "",
    };
    ASSERT_EQ(r.out.printer.size(), expected_head.size() + 10) << sheet2_test::joined(r.out.printer);
    for (size_t i = 0; i < expected_head.size(); ++i) EXPECT_EQ(r.out.printer[i], expected_head[i]);
    // "(11X,A4,8X,8(2A4,4X))": the name after ten blanks, 8 cells of 12 columns.
    EXPECT_EQ(r.out.printer[5],
              "          SURY        SIMHA       SURY        DHANUS      THULA       "
              "KATAKA      DHANUS      GURU        VRICHIKA    ");
    EXPECT_EQ(r.out.printer[14].substr(0, 14), "          LAGN");
}

// Sun at 130: RASI moolatrikona 0.75, HORA own 0.5; the lords GURU (DREKKANA, DWADASAMSA,
// THRIMSAMSA), SUKR (SAPTAMSA) and CHAN (NAVAMSA) stand in MESHA, the fifth sign from the
// Sun counted both ways, so none is a temporary friend: 3 x 4/32 + 1/32 + 4/32. The
// DASAMSA (VRICHIKA, lord KUJA, worth 4/32) is not scored.
TEST(Saptavarga, DignityScores) {
    const SaptavargaRun r = run(sun_in_simha());
    EXPECT_NEAR(r.strength[1], 0.75 + 0.5 + 3 * 4 / 32.0 + 1 / 32.0 + 4 / 32.0, kScoreTol);
    // Moon in MESHA: lord KUJA (neutral, same sign: temporary enemy) in RASI, DREKKANA,
    // SAPTAMSA, NAVAMSA, DWADASAMSA and THRIMSAMSA: 2/32 each; HORA SURY (friend, five
    // signs away): 4/32.
    EXPECT_NEAR(r.strength[2], 6 * 2 / 32.0 + 4 / 32.0, kScoreTol);
    // Mars in MESHA, its moolatrikona sign: 0.75, own in five divisions 0.5 each, HORA
    // SURY (friend, five signs away) 4/32.
    EXPECT_NEAR(r.strength[3], 0.75 + 5 * 0.5 + 4 / 32.0, kScoreTol);
}

// The temporary relation counts the distance between the signs both ways: GURU in the
// 2nd, 3rd or 4th sign from the Sun (or the Sun in the 2nd to 4th from GURU) is a
// temporary friend, raising its three divisions from 4/32 to 12/32.
TEST(Saptavarga, TemporaryFriendBothWays) {
    struct Case {
        float jupiter;
        double sun_strength;
    };
    const double base = 0.75 + 0.5 + 3 * 4 / 32.0 + 1 / 32.0 + 4 / 32.0;
    const Case cases[] = {
        {0.0f, base},                     // MESHA: 5th sign, 1 + 4 = 5
        {45.0f, base + 3 * 8 / 32.0},     // RISHABA: |2 - 5| + 1 = 4
        {75.0f, base + 3 * 8 / 32.0},     // MITHUNA: 3
        {105.0f, base + 3 * 8 / 32.0},    // KATAKA: 2
        {195.0f, base + 3 * 8 / 32.0},    // THULA: 3
        {225.0f, base + 3 * 8 / 32.0},    // VRICHIKA: 4
        {255.0f, base},                   // DHANUS: 5
        {345.0f, base},                   // MEENA: 8, folded to 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jupiter);
        Chart chart = sun_in_simha();
        chart.longitudes[5] = c.jupiter;
        chart.refresh();
        EXPECT_NEAR(run(chart).strength[1], c.sun_strength, kScoreTol);
    }
}

// Division cells of one body (RAHU, which is printed but never scored) at chosen points.
TEST(Saptavarga, DivisionEdgeCases) {
    struct Case {
        float longitude;
        std::vector<std::string> cells;  // RASI .. DASAMSA
    };
    const Case cases[] = {
        // 0 of MESHA: every sign division MESHA, HORA SURY, THRIMSAMSA KUJA.
        {0.0f, {"MESHA", "SURY", "MESHA", "MESHA", "MESHA", "MESHA", "KUJA", "MESHA"}},
        // 5.0 of MESHA lies on the first THRIMSAMSA limit: SANI's part.
        {5.0f, {"MESHA", "SURY", "MESHA", "RISHABA", "RISHABA", "MITHUNA", "SANI", "RISHABA"}},
        // HORA: first half of an odd sign SURY, second half CHAN; reversed in an even sign.
        {10.0f, {"MESHA", "SURY", "SIMHA", "MITHUNA", "KATAKA", "SIMHA", "GURU", "KATAKA"}},
        {20.0f, {"MESHA", "CHAN", "DHANUS", "SIMHA", "THULA", "DHANUS", "BUDH", "THULA"}},
        // 0 of RISHABA: DASAMSA counted from the ninth sign, MAKARA (2 + 8).
        {30.0f, {"RISHABA", "CHAN", "RISHABA", "VRICHIKA", "MAKARA", "RISHABA", "SUKR",
                 "MAKARA"}},
        {40.0f, {"RISHABA", "CHAN", "KANYA", "MAKARA", "MESHA", "KANYA", "BUDH", "MESHA"}},
        // x = 50 / 30 is stored as a 32-bit real just below 5/3; 12x + 2 is 21.9999995,
        // which becomes 22 as the 32-bit real argument of mod_one_based: MAKARA.
        {50.0f, {"RISHABA", "SURY", "MAKARA", "MEENA", "KATAKA", "MAKARA", "SANI", "KATAKA"}},
        // The last degree of the zodiac.
        {359.9f, {"MEENA", "SURY", "VRICHIKA", "MEENA", "MEENA", "KUMBHA", "KUJA", "SIMHA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longitude);
        Chart chart = sun_in_simha();
        chart.longitudes[8] = c.longitude;
        chart.refresh();
        const SaptavargaRun r = run(chart);
        EXPECT_EQ(cells_of(r.out.printer, 8), c.cells);
    }
}

}  // namespace
