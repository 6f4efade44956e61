// The divisional charts of the chart: the eight divisions at the HORA, THRIMSAMSA and
// DASAMSA edge cases, and the dignity score with the moolatrikona sign, the temporary
// relation and the unscored DASAMSA.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "horo/tests/support/sheet_support.h"
#include "tests/tolerances.h"

namespace {

// Sun at 130 (SIMHA, moolatrikona) and the other bodies at 0 of MESHA.
sheet_test::Person sun_in_simha() {
    return sheet_test::Person({130.0f});
}

// Sun at 130: RASI moolatrikona 0.75, HORA own 0.5; the lords GURU (DREKKANA, DWADASAMSA,
// THRIMSAMSA), SUKR (SAPTAMSA) and CHAN (NAVAMSA) stand in MESHA, the fifth sign from the
// Sun counted both ways, so none is a temporary friend: 3 x 4/32 + 1/32 + 4/32. The
// DASAMSA (VRICHIKA, lord KUJA, worth 4/32) is not scored.
TEST(Saptavarga, DignityScores) {
    const horo::Saptavarga s = sun_in_simha().chart().saptavarga;
    EXPECT_NEAR(s.strength[1], 0.75 + 0.5 + 3 * 4 / 32.0 + 1 / 32.0 + 4 / 32.0,
                tol::chart::kDignityRupas);
    // Moon in MESHA: lord KUJA (neutral, same sign: temporary enemy) in RASI, DREKKANA,
    // SAPTAMSA, NAVAMSA, DWADASAMSA and THRIMSAMSA: 2/32 each; HORA SURY (friend, five
    // signs away): 4/32.
    EXPECT_NEAR(s.strength[2], 6 * 2 / 32.0 + 4 / 32.0, tol::chart::kDignityRupas);
    // Mars in MESHA, its moolatrikona sign: 0.75, own in five divisions 0.5 each, HORA
    // SURY (friend, five signs away) 4/32.
    EXPECT_NEAR(s.strength[3], 0.75 + 5 * 0.5 + 4 / 32.0, tol::chart::kDignityRupas);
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
        {0.0f, base},                   // MESHA: 5th sign, 1 + 4 = 5
        {45.0f, base + 3 * 8 / 32.0},   // RISHABA: |2 - 5| + 1 = 4
        {75.0f, base + 3 * 8 / 32.0},   // MITHUNA: 3
        {105.0f, base + 3 * 8 / 32.0},  // KATAKA: 2
        {195.0f, base + 3 * 8 / 32.0},  // THULA: 3
        {225.0f, base + 3 * 8 / 32.0},  // VRICHIKA: 4
        {255.0f, base},                 // DHANUS: 5
        {345.0f, base},                 // MEENA: 8, folded to 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jupiter);
        sheet_test::Person p = sun_in_simha();
        p.planets.sidereal[5] = c.jupiter;
        EXPECT_NEAR(p.chart().saptavarga.strength[1], c.sun_strength, tol::chart::kDignityRupas);
    }
}

// The sign names 1..12 and the body names, to write the cases as the sheet shows them.
const std::vector<std::string> kSigns = {"MESHA",  "RISHABA", "MITHUNA", "KATAKA",
                                         "SIMHA",  "KANYA",   "THULA",   "VRICHIKA",
                                         "DHANUS", "MAKARA",  "KUMBHA",  "MEENA"};
const std::vector<std::string> kBodies = {"SURY", "CHAN", "KUJA", "BUDH", "GURU", "SUKR", "SANI"};

std::string shown(const horo::Division& d) {
    return d.sign != 0 ? kSigns.at(static_cast<std::size_t>(d.sign - 1))
                       : kBodies.at(static_cast<std::size_t>(d.lord - 1));
}

// Division cells of one body (RAHU, which is derived but never scored) at chosen points.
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
        {30.0f, {"RISHABA", "CHAN", "RISHABA", "VRICHIKA", "MAKARA", "RISHABA", "SUKR", "MAKARA"}},
        {40.0f, {"RISHABA", "CHAN", "KANYA", "MAKARA", "MESHA", "KANYA", "BUDH", "MESHA"}},
        // x = 50 / 30 is stored as a 32-bit real just below 5/3; 12x + 2 is 21.9999995,
        // which becomes 22 as the 32-bit real argument of mod_one_based: MAKARA.
        {50.0f, {"RISHABA", "SURY", "MAKARA", "MEENA", "KATAKA", "MAKARA", "SANI", "KATAKA"}},
        // The last degree of the zodiac.
        {359.9f, {"MEENA", "SURY", "VRICHIKA", "MEENA", "MEENA", "KUMBHA", "KUJA", "SIMHA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longitude);
        sheet_test::Person p = sun_in_simha();
        p.planets.sidereal[8] = c.longitude;
        const horo::Chart chart = p.chart();
        std::vector<std::string> cells;
        for (int k = 1; k <= horo::kDivisions; ++k) {
            const horo::Division& d = chart.saptavarga.divisions[8][k];
            cells.push_back(shown(d));
            // A sign division's lord is the sign's lord; HORA and THRIMSAMSA give a lord.
            EXPECT_EQ(d.sign == 0, k == horo::kHora || k == horo::kThrimsamsa) << k;
        }
        EXPECT_EQ(cells, c.cells);
    }
}

// The second sheet's values are derived only when it is printed.
TEST(Saptavarga, OnlyForTheSecondSheet) {
    sheet_test::Person p = sun_in_simha();
    p.birth.report_option = 2;
    const horo::Chart chart = p.chart();
    EXPECT_FALSE(chart.second_sheet);
    EXPECT_EQ(chart.saptavarga.divisions[1][1].sign, 0);
    EXPECT_EQ(chart.shadbala.moon_phase, 0);
    p.birth.report_option = 3;
    EXPECT_TRUE(p.chart().second_sheet);
    EXPECT_EQ(p.chart().saptavarga.divisions[1][1].sign, 5);
}

}  // namespace
