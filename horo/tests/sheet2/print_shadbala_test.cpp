// The strengths of the chart: the temporal strength worked by hand (day and night, the
// Moon's phase, the lords of the day's third, year, month, day and hour, declination),
// exaltation and the yields, planetary war, aspects with the special aspects, Mercury
// benefic and malefic, and the house strengths.
#include <gtest/gtest.h>

#include <cmath>

#include "horo/core/power.h"
#include "horo/tests/support/sheet_support.h"
#include "tests/tolerances.h"

namespace {

using horo::Table;

struct Inputs {
    sheet_test::Person person{10, 10, 50, 80, 130, 170, 250, 0, 180, 5, 0, 0, 0, 0};
    Table<float, 12> middles;  // the house middles, set apart from the longitudes
    float saptavarga = 0.5f;   // of every planet

    Inputs() {
        // Noon, second third of the day (lord SURY), Sunday, first hour (lord SURY), day
        // count 100 (year lord BUDH, month lord KUJA): the Person's times.
        for (int h = 1; h <= 12; ++h) middles[h] = 30.0f * (h - 1) + 5.0f;
        for (int i = 1; i <= 7; ++i) person.planets.motion_fractions[i] = 0.36f;
    }
    float& L(int i) { return person.planets.sidereal[i]; }
};

horo::Shadbala run(const Inputs& in) {
    const horo::Chart chart = in.person.chart();
    horo::Houses houses = chart.houses;
    houses.middles_circle = in.middles;
    horo::Saptavarga saptavarga;
    saptavarga.strength.fill(in.saptavarga);
    return horo::shadbala_of(chart.planets, chart.time.stage, chart.stars, houses, saptavarga);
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
        {"declinations 0",
         {0, 0, 0, 0, 0, 0, 0},
         100.0f,
         {0, 5.75, 0.5, 2.0, 1.75, 2.5, 1.5, 1.5},
         2.75},
        // The Sun's ayana doubled, the Moon's and Saturn's declination negated, Mercury's
        // taken as absolute.
        {"declinations +-24",
         {24, -24, 0, -12, 0, 0, 24},
         100.0f,
         {0, 6.75, 1.0, 2.0, 2.0, 2.5, 1.5, 1.0},
         3.0},
        // Day count 62700: year lord 3 x 174 + 4 = 526 -> SURY, month lord 2 x 2090 + 4 =
        // 4184 -> GURU.
        {"year lord SURY, month lord GURU",
         {0, 0, 0, 0, 0, 0, 0},
         62700.0f,
         {0, 6.0, 0.5, 1.5, 1.5, 3.0, 1.5, 1.5},
         2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in;
        for (int i = 1; i <= 7; ++i) in.person.planets.declinations[i] = c.declinations[i - 1];
        in.person.time.stage.day_count = c.day_count;
        const horo::Shadbala s = run(in);
        EXPECT_EQ(s.moon_phase, 1);
        for (int i = 1; i <= 7; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(s.planets[i].kala[1], c.kala[i], tol::chart::kShadbalaRupas);
            EXPECT_NEAR(s.planets[i].kala[2], i == 4 ? c.mercury_malefic : c.kala[i],
                        tol::chart::kShadbalaRupas);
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
    const horo::Shadbala base = run(Inputs());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "third " << c.day_part << " hour " << c.hora);
        Inputs in;
        in.person.time.stage.day_part = c.day_part;
        in.person.time.stage.hora = c.hora;
        const horo::Shadbala s = run(in);
        for (int i = 1; i <= 7; ++i) {
            double shift = 0;
            if (i == c.third_lord) shift += 1;
            if (i == c.hour_lord) shift += 1;
            if (i == 1) shift -= 2;  // the base gave both to SURY
            EXPECT_NEAR(s.planets[i].kala[1] - base.planets[i].kala[1], shift,
                        tol::chart::kShadbalaRupas)
                << i;
        }
    }
}

// The day-or-night part: t = local mean time folded at 12; noon t / 12 for SURY, GURU,
// SUKR, midnight 1 - t / 12 for CHAN, KUJA, SANI, BUDH always 1.
TEST(Shadbala, NoonAndMidnight) {
    const horo::Shadbala at_noon = run(Inputs());
    const int day_class[8] = {0, 1, 2, 2, 0, 1, 1, 2};  // 0: Mercury
    for (float lmt : {0.0f, 6.0f, 18.0f, 24.0f, 12.0f}) {
        SCOPED_TRACE(lmt);
        Inputs in;
        in.person.time.stage.local_mean_time = lmt;
        const horo::Shadbala s = run(in);
        const double t = lmt > 12 ? 24 - lmt : lmt;
        for (int i = 1; i <= 7; ++i) {
            double shift = 0;  // from the noon figure
            if (day_class[i] == 1) shift = t / 12 - 1;
            if (day_class[i] == 2) shift = 1 - t / 12;
            EXPECT_NEAR(s.planets[i].kala[1] - at_noon.planets[i].kala[1], shift,
                        tol::chart::kShadbalaRupas)
                << i;
        }
    }
}

// The Moon's phase: elongation e below 180 is waxing (BENEFIC in the heading, the Moon a
// benefic); from 180 waning with e - 180. Benefics gain e / 180, malefics 1 - e / 180,
// the Moon's counted twice. Shifts from the Moon-with-the-Sun figures.
TEST(Shadbala, MoonPhase) {
    struct Case {
        float elongation;
        int phase;  // 1 waxing (BENEFIC in the heading), 2 waning (MALEFIC)
        double sun, moon, jupiter, mercury, mercury_malefic;
    };
    const double a = 20.0 / 180, b = 179.0 / 180;
    const Case cases[] = {
        {90.0f, 1, -0.5, 1.0, 0.5, 0.5, -0.5},
        {179.0f, 1, -b, 2 * b, b, b, -b},
        {180.0f, 2, 0.0, 2.0, 0.0, 0.0, 0.0},
        {200.0f, 2, -a, 2 * (1 - a), a, a, -a},
    };
    const horo::Shadbala base = run(Inputs());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elongation);
        Inputs in;
        in.L(2) = in.L(1) + c.elongation;
        const horo::Shadbala s = run(in);
        EXPECT_EQ(s.moon_phase, c.phase);
        EXPECT_NEAR(s.planets[1].kala[1] - base.planets[1].kala[1], c.sun,
                    tol::chart::kShadbalaRupas);
        EXPECT_NEAR(s.planets[2].kala[1] - base.planets[2].kala[1], c.moon,
                    tol::chart::kShadbalaRupas);
        EXPECT_NEAR(s.planets[5].kala[1] - base.planets[5].kala[1], c.jupiter,
                    tol::chart::kShadbalaRupas);
        EXPECT_NEAR(s.planets[4].kala[1] - base.planets[4].kala[1], c.mercury,
                    tol::chart::kShadbalaRupas);
        EXPECT_NEAR(s.planets[4].kala[2] - base.planets[4].kala[2], c.mercury_malefic,
                    tol::chart::kShadbalaRupas);
    }
}

// Exaltation 0 at the debilitation point and 1 opposite it, seen in the yields:
// ishta = sqrt(exalt x chesta), kashta = -sqrt((1 - exalt)(1 - chesta)), with the chesta
// the planets came with (0.36), although the Sun's and Moon's chesta is then 0.
TEST(Shadbala, ExaltationAndYields) {
    struct Case {
        int planet;
        float longitude;
        double ishta, kashta;
    };
    const Case cases[] = {
        {1, 190.0f, 0.0, -0.8},                                      // Sun debilitated
        {1, 10.0f, 0.6, 0.0},                                        // Sun exalted
        {7, 20.0f, 0.0, -0.8},                                       // Saturn debilitated
        {7, 200.0f, 0.6, 0.0},                                       // Saturn exalted
        {7, 290.0f, std::sqrt(0.5 * 0.36), -std::sqrt(0.5 * 0.64)},  // 90 from both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longitude);
        Inputs in;
        in.L(c.planet) = c.longitude;
        const horo::Shadbala s = run(in);
        const horo::PlanetStrength& p = s.planets[c.planet];
        EXPECT_NEAR(p.ishta, c.ishta, tol::chart::kShadbalaRupas);
        EXPECT_NEAR(p.kashta, c.kashta, tol::chart::kShadbalaRupas);
        EXPECT_NEAR(p.net, c.ishta + c.kashta, tol::chart::kShadbalaRupas);
        EXPECT_NEAR(s.planets[1].chesta, 0.0, tol::chart::kShadbalaRupas);
        EXPECT_NEAR(s.planets[2].chesta, 0.0, tol::chart::kShadbalaRupas);
        EXPECT_NEAR(s.planets[3].chesta, 0.36, tol::chart::kShadbalaRupas);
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
        {100.0f, 100.5f, 3}, {359.6f, 0.3f, 3},   {0.3f, 359.6f, 3},
        {100.0f, 99.5f, 4},  {100.0f, 101.0f, 3}, {100.0f, 101.2f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mars << " " << c.mercury);
        Inputs in;
        in.L(5) = 250.0f, in.L(6) = 300.0f, in.L(7) = 180.0f;
        in.L(3) = c.mars;
        in.L(4) = c.mars + 40.0f > 360.0f ? c.mars - 320.0f : c.mars + 40.0f;
        const horo::Shadbala apart = run(in);
        in.L(4) = c.mercury;
        const horo::Shadbala s = run(in);
        const double ayana = 0.5;  // declinations 0
        const double mars =
            s.planets[3].sthana + s.planets[3].dik + apart.planets[3].kala[1] - ayana;
        const double mercury =
            s.planets[4].sthana + s.planets[4].dik + apart.planets[4].kala[1] - ayana;
        const double x = c.winner == 0 ? 0.0 : std::fabs(mars - mercury) / (9.4 - 6.6);
        const double mars_gain = c.winner == 4 ? -x : x;
        EXPECT_NEAR(s.planets[3].kala[1] - apart.planets[3].kala[1], mars_gain,
                    tol::chart::kShadbalaRupas);
        EXPECT_NEAR(s.planets[4].kala[1] - apart.planets[4].kala[1], -mars_gain,
                    tol::chart::kShadbalaRupas);
        EXPECT_NEAR(s.planets[4].kala[2] - apart.planets[4].kala[2], -mars_gain,
                    tol::chart::kShadbalaRupas);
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
        {1, 7, 75.0f, -75 / 240.0, -75 / 240.0},   // 15 + 15 + Saturn's 45
        {5, 1, 75.0f, -30 / 240.0, -30 / 240.0},   // 15 + 15, no special aspect
        {1, 3, 100.0f, -55 / 240.0, -55 / 240.0},  // 45 - 5 + Mars's 15
        {1, 5, 130.0f, 50 / 240.0, 50 / 240.0},    // 30 - 10 + Jupiter's 30
        {1, 6, 270.0f, 15 / 240.0, 15 / 240.0},
        {1, 7, 275.0f, -57.5 / 240.0, -57.5 / 240.0},  // 15 - 2.5 + 45
        {1, 4, 180.0f, 0.25, -0.25},
        {1, 2, 180.0f, -0.25, -0.25},  // the Moon 180 from the Sun is waning: malefic
        {1, 4, 20.0f, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << " from " << c.from << " at " << c.distance);
        Inputs in;
        for (int i = 1; i <= 7; ++i) in.L(i) = 200.0f;
        in.L(c.from) = 200.0f - c.distance;
        const horo::Shadbala s = run(in);
        EXPECT_NEAR(s.planets[c.target].drishti[1], c.drik, tol::chart::kShadbalaRupas);
        EXPECT_NEAR(s.planets[c.target].drishti[2], c.drik_malefic_mercury,
                    tol::chart::kShadbalaRupas);
    }
}

// Mercury 10 degrees behind Venus casts no aspect on it and they are not at war, so every
// bracketed figure of Venus equals the plain one; likewise the Sun, 150 degrees ahead of
// Mercury. Jupiter, 180 ahead, receives Mercury's full aspect: +60/240 or -60/240.
TEST(Shadbala, BracketsEqualWithoutMercury) {
    Inputs in;
    const float lon[7] = {200, 230, 100, 50, 230, 60, 320};
    for (int i = 1; i <= 7; ++i) in.L(i) = lon[i - 1];
    const horo::Shadbala s = run(in);
    for (int i : {1, 6}) {
        SCOPED_TRACE(i);
        const horo::PlanetStrength& p = s.planets[i];
        EXPECT_EQ(p.kala[1], p.kala[2]);
        EXPECT_EQ(p.drishti[1], p.drishti[2]);
        EXPECT_EQ(p.shadbala[1], p.shadbala[2]);
        EXPECT_EQ(p.relative[1], p.relative[2]);
    }
    EXPECT_NEAR(s.planets[5].drishti[1] - s.planets[5].drishti[2], 0.5, tol::chart::kShadbalaRupas);
    EXPECT_NEAR(s.planets[5].shadbala[1] - s.planets[5].shadbala[2], 0.5,
                tol::chart::kShadbalaRupas);
    EXPECT_NEAR(s.planets[5].relative[1] - s.planets[5].relative[2], 0.5 / 6.5,
                tol::chart::kShadbalaRupas);
    EXPECT_EQ(s.planets[4].drishti[1], s.planets[4].drishti[2]);
}

// House strengths with middles at 5, 35, ... 335: the direction figures by half-sign;
// the lord of each house is the lord of the sign of its middle, and its shadbala (both
// ways) is the lordship figure; Jupiter and Mercury aspect the 7th house (185) fully from
// 5, four times over; the four malefics and two benefics on 185 aspect the 1st.
TEST(Shadbala, HouseStrengths) {
    Inputs in;
    for (int i = 1; i <= 7; ++i) in.L(i) = 185.0f;
    in.L(4) = 5.0f;
    in.L(5) = 5.0f;
    const horo::Shadbala s = run(in);
    const double dik[12] = {0.5, 1 / 3.0, 2 / 3.0, 1.0, 1 / 6.0, 1 / 6.0,
                            0.0, 5 / 6.0, 1 / 3.0, 1.0, 2 / 3.0, 1 / 3.0};
    const int lord[12] = {3, 6, 4, 2, 1, 4, 6, 3, 5, 7, 7, 5};
    for (int h = 1; h <= 12; ++h) {
        SCOPED_TRACE(h);
        const horo::HouseStrength& hs = s.houses[h];
        EXPECT_NEAR(hs.dik, dik[h - 1], tol::chart::kShadbalaRupas);
        for (int m = 1; m <= 2; ++m) {
            EXPECT_EQ(hs.adhipathi[m], s.planets[lord[h - 1]].shadbala[m]);
            EXPECT_NEAR(hs.net[m], hs.dik + hs.adhipathi[m] + hs.drishti,
                        tol::chart::kShadbalaRupas);
        }
    }
    EXPECT_NEAR(s.houses[7].drishti, 2.0, tol::chart::kShadbalaRupas);
    EXPECT_NEAR(s.houses[1].drishti, -0.25, tol::chart::kShadbalaRupas);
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
