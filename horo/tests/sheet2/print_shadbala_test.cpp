// print_shadbala: the temporal strength worked by hand (day and night, the Moon's phase,
// the lords of the day's third, year, month, day and hour, declination), exaltation and
// the yields, planetary war, aspects with the special aspects, Mercury benefic and
// malefic, and the house strengths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "horo/report/power.h"
#include "horo/report/report.h"
#include "sheet2_support.h"

namespace {

using horo::Table;

// Figures are printed with three decimals: half a unit of the last place, plus float noise.
constexpr double kPrinted = 0.0006;
// A difference of two printed figures.
constexpr double kPrintedDiff = 2 * kPrinted;

struct Inputs {
    Table<float, 14> L;
    Table<float, 12> middles;
    Table<float, 7> saptavarga;
    float day_count = 100.0f;  // year lord BUDH (4), month lord KUJA (10 -> 3)
    float local_mean_time = 12.0f;
    int day_part = 2;          // second third of the day: lord SURY
    int weekday = 1;           // Sunday
    int hora = 1;              // hour lord SURY
    Table<float, 7> declinations;
    Table<float, 7> motion;

    Inputs() {
        const float lon[14] = {10, 10, 50, 80, 130, 170, 250, 0, 180, 5, 0, 0, 0, 0};
        for (int i = 1; i <= 14; ++i) L[i] = lon[i - 1];
        for (int h = 1; h <= 12; ++h) middles[h] = 30.0f * (h - 1) + 5.0f;
        for (int i = 1; i <= 7; ++i) {
            saptavarga[i] = 0.5f;
            motion[i] = 0.36f;
        }
    }
};

struct PlanetRow {
    double sthana, dik, chesta, natural;
    double kala[3], drik[3], shadbala[3], relative[3];  // [1] benefic, [2] malefic Mercury
    double ishta, kashta, net;
};

struct Sheet {
    std::vector<std::string> lines;
    std::string phase_word;
    PlanetRow planet[8];
    std::vector<double> dik, adhi[3], drishti, net[3];  // house values, 1-based via [h - 1]
};

Sheet run(const Inputs& in) {
    horo::ChartSigns signs;
    for (int i = 1; i <= 14; ++i) {
        signs[1][i] = sheet2_test::sign_of(in.L[i]);
        signs[2][i] = sheet2_test::navamsa_of(in.L[i]);
        signs[3][i] = signs[1][i];
    }
    const auto names = sheet2_test::planet_names();
    Sheet s;
    s.lines = sheet2_test::run_units([&] {
        horo::print_shadbala(names, in.L, signs, in.middles, in.saptavarga, in.day_count,
                             in.local_mean_time, in.day_part, in.weekday, in.hora,
                             in.declinations, in.motion);
    }).printer;
    const auto& l = s.lines;
    EXPECT_EQ(l.size(), 25u) << sheet2_test::joined(l);
    if (l.size() != 25u) return s;
    s.phase_word = l[1].substr(37, 8);
    for (int i = 1; i <= 7; ++i) {
        const std::vector<double> v = sheet2_test::numbers_in(l[5 + i].substr(4));
        EXPECT_EQ(v.size(), 15u) << l[5 + i];
        if (v.size() != 15u) continue;
        PlanetRow& p = s.planet[i];
        p.sthana = v[0], p.dik = v[1], p.chesta = v[2], p.natural = v[3];
        p.kala[1] = v[4], p.kala[2] = v[5], p.drik[1] = v[6], p.drik[2] = v[7];
        p.shadbala[1] = v[8], p.shadbala[2] = v[9], p.relative[1] = v[10], p.relative[2] = v[11];
        p.ishta = v[12], p.kashta = v[13], p.net = v[14];
    }
    s.dik = sheet2_test::numbers_in(l[17]);
    s.adhi[1] = sheet2_test::numbers_in(l[18]);
    s.adhi[2] = sheet2_test::numbers_in(l[19]);
    s.drishti = sheet2_test::numbers_in(l[20]);
    s.net[1] = sheet2_test::numbers_in(l[22]);
    s.net[2] = sheet2_test::numbers_in(l[23]);
    return s;
}

TEST(Shadbala, Layout) {
    const Sheet s = run(Inputs());
    ASSERT_EQ(s.lines.size(), 25u);
    EXPECT_EQ(s.lines[0], "");
    EXPECT_EQ(s.lines[1], "SHADBALAS(RUPAS):" + std::string(20, ' ') +
                              "BENEFIC MOON & BENEFIC MERCURY (VALUES IN BRACKETS APPLY FOR "
                              "MALEFIC MERCURY)");
    EXPECT_EQ(s.lines[2], std::string(17, '-') + std::string(20, ' ') + std::string(77, '-'));
    EXPECT_EQ(s.lines[3], "        STHANA   DIK CHESTA NAISARGIK --- KALA --- ** DHRISHTI **"
                          "      GRAHA SHADBALA      RELATIVE         ISHTA KASTHA    NET");
    EXPECT_EQ(s.lines[4], "         BALA   BALA   BALA   BALA        BALA        BALA"
                          + std::string(33, ' ') + "STRENGTH         BALA  BALA");
    EXPECT_EQ(s.lines[5], "");
    // "(1X,A4,2X,4F7.3,2X,2(F7.3,'(',F6.3,')'),3X,2(F7.3,'(',F7.3,')'),5X,3F7.3)"
    const std::string& sun = s.lines[6];
    ASSERT_GE(sun.size(), 121u);
    EXPECT_EQ(sun.substr(0, 6), "SURY  ");
    EXPECT_EQ(sun[6 + 28 + 2 + 7], '(');
    EXPECT_EQ(sun[6 + 28 + 2 + 14], ')');
    EXPECT_EQ(sun.size(), 6u + 28 + 2 + 30 + 3 + 32 + 5 + 21);
    EXPECT_EQ(s.lines[14], "BHAVA               1       2       3       4       5       6"
                           "       7       8       9      10      11      12");
    EXPECT_EQ(s.lines[15], std::string(109, '-'));
    EXPECT_EQ(s.lines[17].substr(0, 15), "BHAVA DIKBALA  ");
    EXPECT_EQ(s.lines[18].substr(0, 15), "ADHIPATHI BALA ");
    EXPECT_EQ(s.lines[19].substr(0, 16), std::string(15, ' ') + "(");
    EXPECT_EQ(s.lines[20].substr(0, 15), "DHRISHTI BALA  ");
    EXPECT_EQ(s.lines[21], "");
    EXPECT_EQ(s.lines[22].substr(0, 15), "BHAVA BALA(NET)");
    EXPECT_EQ(s.lines[24], "");
}

// Noon, the Moon with the Sun (elongation 0: waxing, so benefic, with no phase value),
// second third of the day (SURY), Sunday, first hour (SURY), day count 100 (year lord
// BUDH, month lord KUJA); no war. The temporal totals, worked by hand:
//   SURY  noon 1 + phase 1 + third 1 + day 0.75 + hour 1 + declination 2 x 0.5
//   CHAN  midnight 0 + phase 2 x 0 + 0.5
//   KUJA  0 + 1 + month 0.5 + 0.5
//   BUDH  1 + 0 + year 0.25 + 0.5, malefic: phase 1 instead of 0
//   GURU  1 + 0 + Jupiter's 1 + 0.5;  SUKR 1 + 0 + 0.5;  SANI 0 + 1 + 0.5
TEST(Shadbala, TemporalStrengthByHand) {
    struct Case {
        const char* what;
        float declinations[7];
        float day_count;
        double kala[8], mercury_malefic;
    };
    const Case cases[] = {
        {"declinations 0", {0, 0, 0, 0, 0, 0, 0}, 100.0f,
         {0, 5.75, 0.5, 2.0, 1.75, 2.5, 1.5, 1.5}, 2.75},
        // The Sun's ayana doubled, the Moon's and Saturn's declination negated, Mercury's
        // taken as absolute.
        {"declinations +-24", {24, -24, 0, -12, 0, 0, 24}, 100.0f,
         {0, 6.75, 1.0, 2.0, 2.0, 2.5, 1.5, 1.0}, 3.0},
        // Day count 62700: year lord 3 x 174 + 4 = 526 -> SURY, month lord 2 x 2090 + 4 =
        // 4184 -> GURU.
        {"year lord SURY, month lord GURU", {0, 0, 0, 0, 0, 0, 0}, 62700.0f,
         {0, 6.0, 0.5, 1.5, 1.5, 3.0, 1.5, 1.5}, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in;
        for (int i = 1; i <= 7; ++i) in.declinations[i] = c.declinations[i - 1];
        in.day_count = c.day_count;
        const Sheet s = run(in);
        EXPECT_EQ(s.phase_word, "BENEFIC ");
        for (int i = 1; i <= 7; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(s.planet[i].kala[1], c.kala[i], kPrinted);
            EXPECT_NEAR(s.planet[i].kala[2], i == 4 ? c.mercury_malefic : c.kala[i], kPrinted);
        }
    }
}

// The lord of the third of the day or night (BUDH, SURY, SANI by day; CHAN, SUKR, KUJA by
// night) and of the planetary hour (SURY, SUKR, BUDH, CHAN, SANI, GURU, KUJA) gain a rupa:
// shifts from the base (second third of the day and first hour, both SURY). A third
// past the end (7) counts as the last (KUJA).
TEST(Shadbala, ThirdAndHourLords) {
    struct Case {
        int day_part, hora;
        int third_lord, hour_lord;
    };
    const Case cases[] = {
        {1, 1, 4, 1}, {3, 1, 7, 1}, {4, 1, 2, 1}, {5, 1, 6, 1}, {6, 1, 3, 1}, {7, 1, 3, 1},
        {2, 2, 1, 6}, {2, 3, 1, 4}, {2, 4, 1, 2}, {2, 5, 1, 7}, {2, 6, 1, 5}, {2, 7, 1, 3},
    };
    const Sheet base = run(Inputs());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "third " << c.day_part << " hour " << c.hora);
        Inputs in;
        in.day_part = c.day_part;
        in.hora = c.hora;
        const Sheet s = run(in);
        for (int i = 1; i <= 7; ++i) {
            double shift = 0;
            if (i == c.third_lord) shift += 1;
            if (i == c.hour_lord) shift += 1;
            if (i == 1) shift -= 2;  // the base gave both to SURY
            EXPECT_NEAR(s.planet[i].kala[1] - base.planet[i].kala[1], shift, kPrintedDiff) << i;
        }
    }
}

// The day-or-night part: t = local mean time folded at 12; noon t / 12 for SURY, GURU,
// SUKR, midnight 1 - t / 12 for CHAN, KUJA, SANI, BUDH always 1.
TEST(Shadbala, NoonAndMidnight) {
    const Sheet at_noon = run(Inputs());
    const int day_class[8] = {0, 1, 2, 2, 0, 1, 1, 2};  // 0: Mercury
    for (float lmt : {0.0f, 6.0f, 18.0f, 24.0f, 12.0f}) {
        SCOPED_TRACE(lmt);
        Inputs in;
        in.local_mean_time = lmt;
        const Sheet s = run(in);
        const double t = lmt > 12 ? 24 - lmt : lmt;
        for (int i = 1; i <= 7; ++i) {
            double shift = 0;  // from the noon figure
            if (day_class[i] == 1) shift = t / 12 - 1;
            if (day_class[i] == 2) shift = 1 - t / 12;
            EXPECT_NEAR(s.planet[i].kala[1] - at_noon.planet[i].kala[1], shift, kPrintedDiff) << i;
        }
    }
}

// The Moon's phase: elongation e below 180 is waxing (BENEFIC in the heading, the Moon a
// benefic); from 180 waning with e - 180. Benefics gain e / 180, malefics 1 - e / 180,
// the Moon's counted twice. Shifts from the Moon-with-the-Sun figures.
TEST(Shadbala, MoonPhase) {
    struct Case {
        float elongation;
        const char* word;
        double sun, moon, jupiter, mercury, mercury_malefic;
    };
    const double a = 20.0 / 180, b = 179.0 / 180;
    const Case cases[] = {
        {90.0f, "BENEFIC ", -0.5, 1.0, 0.5, 0.5, -0.5},
        {179.0f, "BENEFIC ", -b, 2 * b, b, b, -b},
        {180.0f, "MALEFIC ", 0.0, 2.0, 0.0, 0.0, 0.0},
        {200.0f, "MALEFIC ", -a, 2 * (1 - a), a, a, -a},
    };
    const Sheet base = run(Inputs());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elongation);
        Inputs in;
        in.L[2] = in.L[1] + c.elongation;
        const Sheet s = run(in);
        EXPECT_EQ(s.phase_word, c.word);
        EXPECT_NEAR(s.planet[1].kala[1] - base.planet[1].kala[1], c.sun, kPrintedDiff);
        EXPECT_NEAR(s.planet[2].kala[1] - base.planet[2].kala[1], c.moon, kPrintedDiff);
        EXPECT_NEAR(s.planet[5].kala[1] - base.planet[5].kala[1], c.jupiter, kPrintedDiff);
        EXPECT_NEAR(s.planet[4].kala[1] - base.planet[4].kala[1], c.mercury, kPrintedDiff);
        EXPECT_NEAR(s.planet[4].kala[2] - base.planet[4].kala[2], c.mercury_malefic,
                    kPrintedDiff);
    }
}

// Exaltation 0 at the debilitation point and 1 opposite it, seen in the yields:
// ishta = sqrt(exalt x chesta), kashta = -sqrt((1 - exalt)(1 - chesta)), with the chesta
// the planets came with (0.36), although the Sun's and Moon's are then printed as 0.
TEST(Shadbala, ExaltationAndYields) {
    struct Case {
        int planet;
        float longitude;
        double ishta, kashta;
    };
    const Case cases[] = {
        {1, 190.0f, 0.0, -0.8},  // Sun debilitated
        {1, 10.0f, 0.6, 0.0},    // Sun exalted
        {7, 20.0f, 0.0, -0.8},   // Saturn debilitated
        {7, 200.0f, 0.6, 0.0},   // Saturn exalted
        {7, 290.0f, std::sqrt(0.5 * 0.36), -std::sqrt(0.5 * 0.64)},  // 90 from both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longitude);
        Inputs in;
        in.L[c.planet] = c.longitude;
        const Sheet s = run(in);
        const PlanetRow& p = s.planet[c.planet];
        EXPECT_NEAR(p.ishta, c.ishta, kPrinted);
        EXPECT_NEAR(p.kashta, c.kashta, kPrinted);
        EXPECT_NEAR(p.net, c.ishta + c.kashta, kPrintedDiff);
        EXPECT_NEAR(s.planet[1].chesta, 0.0, kPrinted);
        EXPECT_NEAR(s.planet[2].chesta, 0.0, kPrinted);
        EXPECT_NEAR(s.planet[3].chesta, 0.36, kPrinted);
    }
}

// Planetary war between Mars and Mercury: within a degree (or across 0 of MESHA) they
// fight, and the difference of their sthana + dik + kala over the difference of their
// diameters (9.4 - 6.6) passes from the loser to the winner. Mars wins when Mercury is
// ahead of it or below 1 degree.
TEST(Shadbala, PlanetaryWar) {
    struct Case {
        float mars, mercury;
        int winner;  // 0: no war
    };
    const Case cases[] = {
        {100.0f, 100.5f, 3}, {359.6f, 0.3f, 3}, {0.3f, 359.6f, 3},
        {100.0f, 99.5f, 4},  {100.0f, 101.0f, 3}, {100.0f, 101.2f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mars << " " << c.mercury);
        Inputs in;
        in.L[5] = 250.0f, in.L[6] = 300.0f, in.L[7] = 180.0f;
        in.L[3] = c.mars;
        in.L[4] = c.mars + 40.0f > 360.0f ? c.mars - 320.0f : c.mars + 40.0f;
        const Sheet apart = run(in);
        in.L[4] = c.mercury;
        const Sheet s = run(in);
        const double ayana = 0.5;  // declinations 0
        const double mars = s.planet[3].sthana + s.planet[3].dik + apart.planet[3].kala[1] - ayana;
        const double mercury =
            s.planet[4].sthana + s.planet[4].dik + apart.planet[4].kala[1] - ayana;
        const double x = c.winner == 0 ? 0.0 : std::fabs(mars - mercury) / (9.4 - 6.6);
        const double mars_gain = c.winner == 4 ? -x : x;
        EXPECT_NEAR(s.planet[3].kala[1] - apart.planet[3].kala[1], mars_gain, 0.002);
        EXPECT_NEAR(s.planet[4].kala[1] - apart.planet[4].kala[1], -mars_gain, 0.002);
        EXPECT_NEAR(s.planet[4].kala[2] - apart.planet[4].kala[2], -mars_gain, 0.002);
        if (c.winner != 0) {
            EXPECT_GT(x, 0.01);  // the case really moves the figures
        }
    }
}

// Aspect received by one planet from one other, all the rest standing with it (distance
// 0 casts nothing): 180 degrees is the full 60, 150 nothing; Mars, Jupiter and Saturn add
// their special aspects; a benefic adds, a malefic takes away, and Mercury both ways.
TEST(Shadbala, AspectStrength) {
    struct Case {
        int target, from;
        float distance;  // of the target ahead of the aspecting planet
        double drik, drik_malefic_mercury;
    };
    const Case cases[] = {
        {1, 7, 180.0f, -0.25, -0.25},
        {1, 5, 180.0f, 0.25, 0.25},
        {1, 7, 150.0f, 0.0, 0.0},
        {1, 7, 75.0f, -75 / 240.0, -75 / 240.0},    // 15 + 15 + Saturn's 45
        {5, 1, 75.0f, -30 / 240.0, -30 / 240.0},    // 15 + 15, no special aspect
        {1, 3, 100.0f, -55 / 240.0, -55 / 240.0},   // 45 - 5 + Mars's 15
        {1, 5, 130.0f, 50 / 240.0, 50 / 240.0},     // 30 - 10 + Jupiter's 30
        {1, 6, 270.0f, 15 / 240.0, 15 / 240.0},
        {1, 7, 275.0f, -57.5 / 240.0, -57.5 / 240.0},  // 15 - 2.5 + 45
        {1, 4, 180.0f, 0.25, -0.25},
        {1, 2, 180.0f, -0.25, -0.25},  // the Moon 180 from the Sun is waning: malefic
        {1, 4, 20.0f, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << " from " << c.from << " at "
                                        << c.distance);
        Inputs in;
        for (int i = 1; i <= 7; ++i) in.L[i] = 200.0f;
        in.L[c.from] = 200.0f - c.distance;
        const Sheet s = run(in);
        EXPECT_NEAR(s.planet[c.target].drik[1], c.drik, kPrinted);
        EXPECT_NEAR(s.planet[c.target].drik[2], c.drik_malefic_mercury, kPrinted);
    }
}

// Mercury 10 degrees behind Venus casts no aspect on it and they are not at war, so every
// bracketed figure of Venus equals the plain one; likewise the Sun, 150 degrees ahead of
// Mercury. Jupiter, 180 ahead, receives Mercury's full aspect: +60/240 or -60/240.
TEST(Shadbala, BracketsEqualWithoutMercury) {
    Inputs in;
    const float lon[7] = {200, 230, 100, 50, 230, 60, 320};
    for (int i = 1; i <= 7; ++i) in.L[i] = lon[i - 1];
    const Sheet s = run(in);
    for (int i : {1, 6}) {
        SCOPED_TRACE(i);
        const PlanetRow& p = s.planet[i];
        EXPECT_EQ(p.kala[1], p.kala[2]);
        EXPECT_EQ(p.drik[1], p.drik[2]);
        EXPECT_EQ(p.shadbala[1], p.shadbala[2]);
        EXPECT_EQ(p.relative[1], p.relative[2]);
    }
    EXPECT_NEAR(s.planet[5].drik[1] - s.planet[5].drik[2], 0.5, kPrintedDiff);
    EXPECT_NEAR(s.planet[5].shadbala[1] - s.planet[5].shadbala[2], 0.5, kPrintedDiff);
    EXPECT_NEAR(s.planet[5].relative[1] - s.planet[5].relative[2], 0.5 / 6.5, kPrintedDiff);
    EXPECT_NEAR(s.planet[4].drik[1], s.planet[4].drik[2], 1e-9);
}

// House strengths with middles at 5, 35, ... 335: the direction figures by half-sign;
// the lord of each house is the lord of the sign of its middle, and its shadbala (both
// ways) is the lordship figure; Jupiter and Mercury aspect the 7th house (185) fully from
// 5, four times over; the four malefics and two benefics on 185 aspect the 1st.
TEST(Shadbala, HouseStrengths) {
    Inputs in;
    for (int i = 1; i <= 7; ++i) in.L[i] = 185.0f;
    in.L[4] = 5.0f;
    in.L[5] = 5.0f;
    const Sheet s = run(in);
    const double dik[12] = {0.5,   1 / 3.0, 2 / 3.0, 1.0, 1 / 6.0, 1 / 6.0,
                            0.0,   5 / 6.0, 1 / 3.0, 1.0, 2 / 3.0, 1 / 3.0};
    const int lord[12] = {3, 6, 4, 2, 1, 4, 6, 3, 5, 7, 7, 5};
    ASSERT_EQ(s.dik.size(), 12u);
    ASSERT_EQ(s.adhi[1].size(), 12u);
    ASSERT_EQ(s.adhi[2].size(), 12u);
    ASSERT_EQ(s.drishti.size(), 12u);
    ASSERT_EQ(s.net[1].size(), 12u);
    ASSERT_EQ(s.net[2].size(), 12u);
    for (int h = 1; h <= 12; ++h) {
        SCOPED_TRACE(h);
        const size_t k = static_cast<size_t>(h - 1);
        EXPECT_NEAR(s.dik[k], dik[k], kPrinted);
        for (int m = 1; m <= 2; ++m) {
            EXPECT_NEAR(s.adhi[m][k], s.planet[lord[k]].shadbala[m], 1e-9);
            EXPECT_NEAR(s.net[m][k], s.dik[k] + s.adhi[m][k] + s.drishti[k], 3 * kPrinted);
        }
    }
    EXPECT_NEAR(s.drishti[6], 2.0, kPrinted);
    EXPECT_NEAR(s.drishti[0], -0.25, kPrinted);
}

TEST(Power, IntegerPowers) {
    EXPECT_EQ(horo::power(-1, 1), -1);
    EXPECT_EQ(horo::power(-1, 2), 1);
    EXPECT_EQ(horo::power(-1, 0), 1);
    EXPECT_EQ(horo::power(3, 4), 81);
    EXPECT_EQ(horo::power(2, 30), 1 << 30);
    EXPECT_EQ(horo::power(-1, -3), -1);
    EXPECT_EQ(horo::power(2, -1), 0);
}

}  // namespace
