// print_shadbala: the six-fold strength (shadbala) of the seven planets Sun to Saturn and
// the strength of the twelve houses (bhava bala), in rupas; prints the SHADBALAS and
// BHAVA tables that end the second sheet.
//
//   planet_names         the 14 body names
//   longitudes           sidereal longitudes, degrees (bodies 1..7 and the ascendant, 10)
//   chart_signs          rows 1 (sign) and 2 (navamsa sign), 1..12
//   bhava_middles        house middles 1..12, degrees, reduced to 0..360 by house_table
//   saptavarga_strength  the seven-division dignity of planets 1..7 (print_saptavarga)
//   day_count            days from 1900 January 0.5 at the birth moment, plus 26543
//   local_mean_time      hours, 0..24, 0 = midnight
//   day_part             1..3 thirds of the day, 4..6 of the night
//   weekday              1 Sunday .. 7 Saturday, also the body index of the day's lord
//   hora                 planetary hour number 1..7
//   declinations         degrees, bodies 1..7
//   motion_fractions     0..1, bodies 1..7: the motional strength (chesta); the Sun's and
//                        Moon's are taken as 0 (after the yields have used them)
//
// The strengths of a planet:
//   sthana    positional: exaltation (0 at the debilitation point, 1 opposite it), the
//             seven-division dignity, odd or even sign and navamsa, angle from the
//             ascendant and decanate
//   dik       directional: distance from the house middle where the planet is weakest
//   kala      temporal: day or night, the Moon's phase, the third of the day or night,
//             the lords of year, month, day and hour, planetary war and declination
//   chesta    motional (motion_fractions)
//   naisargik natural, fixed per planet
//   drishti   aspect received from the seven planets, benefic ones adding and malefic
//             ones taking away
// Mercury is benefic or malefic by its company; the program does not decide and prints
// every figure that depends on it twice, the malefic-Mercury value in brackets.
//
// Notes
//   1. The waxing Moon (elongation below 180 degrees) is benefic. Its phase value is the
//      elongation, less 180 when waning, over 180.
//   2. Planetary war (Mars to Saturn): two planets within a degree of each other fight;
//      the difference of their strengths over the difference of their diameters passes
//      from the loser to the winner. The diameters of the planets that can fight all
//      differ, but a zero difference is guarded all the same (no war value is then
//      exchanged) rather than divided by.
//   3. The yields (ishta, kashta) take square roots of products of values in 0..1; a
//      product that rounding makes slightly negative is taken as 0.
//   4. War values start at 0 for every planet on each call and keep their last assignment
//      (a later fight overwrites an earlier one), as the program has always done.
//   5. House aspects count Mercury (benefic) and Jupiter four times.
//   6. A day_part outside 1..6 (7 can come from float rounding just before sunrise) is
//      taken as the nearest third, 6, rather than indexing past the table of lords; the
//      weekday and hora are held to 1..7 the same way. Accepted data give them in range.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fmtio/fmtio.h"
#include "horo/core/angles.h"
#include "horo/report/power.h"
#include "horo/report/report.h"

namespace horo {

namespace {

constexpr int kPlanets = 7;
constexpr int kAscendant = 10;

// Debilitation point of each planet, whole degrees of sidereal longitude.
constexpr Table<std::int32_t, 7> debilitation_point{{190, 213, 118, 345, 275, 177, 20}};

// 1 when the planet counts even signs (the Moon and Venus), 0 when odd ones.
constexpr Table<std::int32_t, 7> odd_even_offset{{0, 1, 0, 0, 0, 1, 0}};

// Angle strength by class 1..3 (angle, succedent, cadent house), sixtieths of a rupa.
constexpr Table<float, 3> kendra_value{{60, 30, 15}};

// The decanate 1..3 in which each planet gains a quarter rupa.
constexpr Table<std::int32_t, 7> drekkana_class{{1, 3, 1, 2, 1, 3, 2}};

// The house whose middle is the planet's point of no directional strength.
constexpr Table<std::int32_t, 7> dik_zero_house{{4, 10, 4, 7, 7, 10, 1}};

// 1: strong at noon (Sun, Jupiter, Venus); 2: strong at midnight (Moon, Mars, Saturn).
constexpr Table<std::int32_t, 7> day_night_class{{1, 2, 2, 2, 1, 1, 2}};

// 1 malefic, 2 benefic. The Moon's follows its phase and Mercury's is taken both ways.
constexpr Table<std::int32_t, 7> nature_of{{1, 1, 1, 1, 2, 2, 1}};

// Lord of each third of the day (1..3) and of the night (4..6).
constexpr Table<std::int32_t, 6> tribhaga_lord{{4, 1, 7, 2, 6, 3}};

// Lord of the planetary hour 1..7.
constexpr Table<std::int32_t, 7> hour_lord{{1, 6, 4, 2, 7, 5, 3}};

// Natural strength, rupas.
constexpr Table<float, 7> natural_strength{{1.0f, 0.857f, 0.286f, 0.429f, 0.571f, 0.714f,
                                            0.143f}};

// Apparent diameters for planetary war (the Sun and Moon never fight).
constexpr Table<float, 7> war_diameter{{0.0f, 0.0f, 9.4f, 6.6f, 190.4f, 16.6f, 158.0f}};

// Least strength each planet needs, rupas.
constexpr Table<float, 7> required_strength{{5.0f, 6.0f, 5.0f, 7.0f, 6.5f, 5.5f, 5.0f}};

// Aspect value by distance class r = 1..12 (the 30-degree part of the aspecting
// planet's distance behind the aspected point): slope per degree into the part and
// value at its start, in sixtieths (full aspect 60 at 180 degrees).
constexpr Table<float, 12> aspect_slope{{0, 0.5f, 1.0f, -0.5f, -1.0f, 2.0f, -0.5f, -0.5f,
                                         -0.5f, -0.5f, 0, 0}};
constexpr Table<float, 12> aspect_base{{0, 0, 15, 45, 30, 0, 60, 45, 30, 15, 0, 0}};

// Special aspects: Mars adds 15 in classes 4 and 8, Jupiter 30 in 5 and 9, Saturn 45 in
// 3 and 10.
struct SpecialAspect {
    std::int32_t planet;
    std::int32_t class_1, class_2;
    float extra;
};
constexpr SpecialAspect special_aspect[] = {{3, 4, 8, 15}, {5, 5, 9, 30}, {7, 3, 10, 45}};

// Weight of each planet's aspect on a house (Mercury and Jupiter count four times).
constexpr Table<std::int32_t, 7> house_aspect_weight{{1, 1, 1, 4, 4, 1, 1}};

// The house of no directional strength by half-sign 1..24 of a house middle.
constexpr Table<std::int32_t, 24> half_sign_zero_house{{4, 4, 4, 4, 7, 7, 10, 10, 4, 4, 7, 7,
                                                        7, 7, 1, 1, 7, 4, 4, 10, 7, 7, 10, 10}};

// Lord of each sign 1..12, a body index (the same table as the divisional charts').
constexpr Table<std::int32_t, 12> sign_lord{{3, 6, 4, 2, 1, 4, 6, 3, 5, 7, 7, 5}};

// "BENEFIC " and "MALEFIC ", two cells each.
constexpr auto benefic_words = fmtio::cells<4>("BENEFIC MALEFIC ");

// |a - b| folded into 0..180 and divided by 180.
float folded_fraction(double a, double b) {
    double delta = std::fabs(a - b);
    if (delta > 180.0) delta = 360.0 - delta;
    return static_cast<float>(delta / 180.0);
}

// The aspect value (in sixtieths) cast by planet j from longitude `from` on the point
// `to`, special aspects included.
float aspect_value(float to, float from, int j) {
    const float a = norm360(static_cast<float>(static_cast<double>(to) - from));
    const std::int32_t r = whole_i32(a / 30.0 + 1.0);
    double v = (a - 30.0 * (r - 1)) * aspect_slope[r] + aspect_base[r];
    for (const SpecialAspect& sp : special_aspect)
        if (sp.planet == j && (r == sp.class_1 || r == sp.class_2)) v += sp.extra;
    return static_cast<float>(v);
}

}  // namespace

void print_shadbala(const Names& planet_names, const Table<float, 14>& longitudes,
                    const ChartSigns& chart_signs, const Table<float, 12>& bhava_middles,
                    const Table<float, 7>& saptavarga_strength, float day_count,
                    float local_mean_time, std::int32_t day_part, std::int32_t weekday,
                    std::int32_t hora, const Table<float, 7>& declinations,
                    const Table<float, 7>& motion_fractions) {
    static const fmtio::Format heading(
        "(/1X,'SHADBALAS(RUPAS):',20X,2A4,'MOON & BENEFIC MERCURY '  ,'(VALUES IN BRACKETS "
        "APPLY FOR MALEFIC MERCURY)'/1X,17('-'),20X, 77('-')/9X,'STHANA   DIK CHESTA "
        "NAISARGIK --- KALA --- ** DHRISHTI **',6X,'GRAHA SHADBALA',6X,'RELATIVE',9X,'ISHTA "
        "KASTHA    NET'/7X,4(3X,'BALA'),2(8X,'BALA'),33X,'STRENGTH',7X,2(2X,'BALA')/)");
    static const fmtio::Format planet_row(
        "(1X,A4,2X,4F7.3,2X,2(F7.3,'(',F6.3,')'),3X,2(F7.3,'(',        F7.3,')'),5X,3F7.3)");
    static const fmtio::Format bhava_heading(" (/1X,'BHAVA',8X,12I8/1X,109('-')/)");
    static const fmtio::Format dik_row("(' BHAVA DIKBALA ',12F8.3)");
    static const fmtio::Format adhipathi_row("(' ADHIPATHI BALA',12F8.3)");
    static const fmtio::Format adhipathi_malefic_row("(16X,12('(',F6.3,')'))");
    static const fmtio::Format drishti_rows(
        "(1X,'DHRISHTI BALA ',12F8.3//1X,'BHAVA BALA(NET)',          F7.3,11F8.3/16X,"
        "12(1H(,F6.3,1H)))");
    static const fmtio::Format blank_line("(1X)");

    const Table<float, 14>& L = longitudes;

    // Moon's phase: elongation from the Sun; waning from 180 degrees.
    float e = norm360(static_cast<float>(static_cast<double>(L[2]) - L[1]));
    std::int32_t phase = 1;
    if (e >= 180.0f) {
        phase = 2;
        e = static_cast<float>(e - 180.0);
    }
    fmtio::write_record(kPrinterUnit, heading, benefic_words.c[2 * phase - 2],
                        benefic_words.c[2 * phase - 1]);

    // The house middles as house_table leaves them in the 132-column layout, 0..360
    // (reduced again so that a half-sign or sign number can never pass 24 or 12).
    Table<float, 12> middle;
    for (int h = 1; h <= 12; ++h) middle[h] = norm360(bhava_middles[h]);

    // Positional and directional strength.
    Table<float, 7> exalt, sthana, dik;
    const std::int32_t ascendant_sign = chart_signs[1][kAscendant];
    for (int i = 1; i <= kPlanets; ++i) {
        const std::int32_t sign = chart_signs[1][i];
        exalt[i] = folded_fraction(L[i], debilitation_point[i]);

        int count = 0;
        if ((sign + odd_even_offset[i]) % 2 == 1) ++count;
        if ((chart_signs[2][i] + odd_even_offset[i]) % 2 == 1) ++count;
        const float oja = static_cast<float>(count / 4.0);

        std::int32_t h = sign - ascendant_sign;
        if (h < 0) h += 12;
        const std::int32_t angle_class = mod_one_based(static_cast<float>(h + 1), 3);
        const float kendra = static_cast<float>(kendra_value[angle_class] / 60.0);

        const std::int32_t k = whole_i32((L[i] - 30.0 * (sign - 1)) / 10.0 + 1.0);
        const float drek = (k == drekkana_class[i]) ? 0.25f : 0.0f;

        sthana[i] = static_cast<float>(static_cast<double>(exalt[i]) + saptavarga_strength[i] +
                                       oja + kendra + drek);
        dik[i] = folded_fraction(L[i], middle[dik_zero_house[i]]);
    }

    // Temporal strength without war and declination.
    float t = local_mean_time;
    if (t > 12.0f) t = static_cast<float>(24.0 - t);
    const float noon = static_cast<float>(t / 12.0);
    const float midnight = static_cast<float>(1.0 - noon);

    Table<std::int32_t, 7> nature = nature_of;
    nature[2] = 3 - phase;
    nature[4] = 2;
    const float benefic_phase = static_cast<float>(e / 180.0);
    const float malefic_phase = static_cast<float>(1.0 - e / 180.0);

    Table<float, 7> kala;
    for (int i = 1; i <= kPlanets; ++i) {
        const float pb = nature[i] == 2 ? benefic_phase : malefic_phase;
        const float day_or_night =
            i == 4 ? 1.0f : (day_night_class[i] == 1 ? noon : midnight);
        kala[i] = static_cast<float>(static_cast<double>(day_or_night) + pb);
        if (i == 2) kala[i] = static_cast<float>(static_cast<double>(kala[i]) + pb);
    }
    // Held to their ranges (note 6).
    const std::int32_t third = std::clamp(day_part, 1, 6);
    const std::int32_t day_lord = std::clamp(weekday, 1, 7);
    const std::int32_t hour = std::clamp(hora, 1, 7);
    kala[tribhaga_lord[third]] += 1.0;
    kala[5] += 1.0;
    const std::int32_t year_lord =
        mod_one_based(static_cast<float>(3.0 * whole(day_count / 360.0) + 4.0), 7);
    const std::int32_t month_lord =
        mod_one_based(static_cast<float>(2.0 * whole(day_count / 30.0) + 4.0), 7);
    kala[year_lord] += 0.25;
    kala[month_lord] += 0.5;
    kala[day_lord] += 0.75;
    kala[hour_lord[hour]] += 1.0;

    // Per planet, with Mercury benefic (m = 1) and malefic (m = 2).
    Table<float, 7> chesta = motion_fractions;
    Table<float, 7> war;
    Table<Table<float, 7>, 2> shadbala;
    for (int i = 1; i <= kPlanets; ++i) {
        const double ex = exalt[i];
        const double mf = chesta[i];
        const float ishta = static_cast<float>(std::sqrt(std::fmax(0.0, ex * mf)));
        const float kashta =
            static_cast<float>(-std::sqrt(std::fmax(0.0, (1.0 - ex) * (1.0 - mf))));
        const float net = static_cast<float>(static_cast<double>(ishta) + kashta);
        if (i <= 2) chesta[i] = 0.0f;

        // The aspects received, in rupas; the same for both Mercury variants, only their
        // sign differs.
        Table<double, 7> aspect_rupas;
        for (int j = 1; j <= kPlanets; ++j) aspect_rupas[j] = aspect_value(L[i], L[j], j) / 240.0;

        Table<float, 2> kalatotal, drik, relative;
        for (int m = 1; m <= 2; ++m) {
            if (m == 2 && i == 4)
                kala[4] = static_cast<float>(kala[4] + (1.0 - e / 180.0) - e / 180.0);

            if (i >= 3 && i <= 6) {
                for (int j = i + 1; j <= kPlanets; ++j) {
                    const double apart = std::fabs(static_cast<double>(L[i]) - L[j]);
                    if (!(apart <= 1.0 || apart >= 359.0)) continue;
                    const double strength_i = static_cast<double>(dik[i]) + sthana[i] + kala[i];
                    const double strength_j = static_cast<double>(kala[j]) + dik[j] + sthana[j];
                    const double diameters =
                        std::fabs(static_cast<double>(war_diameter[i]) - war_diameter[j]);
                    const float x = diameters > 0.0
                                        ? static_cast<float>(std::fabs(strength_i - strength_j) /
                                                             diameters)
                                        : 0.0f;
                    const bool i_wins = L[j] >= L[i] || L[j] < 1.0f;
                    war[i_wins ? i : j] = x;
                    war[i_wins ? j : i] = -x;
                }
            }

            double d = declinations[i];
            if (i == 2 || i == 7) d = -d;
            if (i == 4) d = std::fabs(d);
            float ayana = static_cast<float>((d + 24.0) / 48.0);
            if (i == 1) ayana = static_cast<float>(2.0 * ayana);
            kalatotal[m] =
                static_cast<float>(static_cast<double>(war[i]) + kala[i] + ayana);

            nature[4] = 3 - m;
            float sum = 0.0f;
            for (int j = 1; j <= kPlanets; ++j)
                sum = static_cast<float>(sum + aspect_rupas[j] * power(-1, nature[j]));
            drik[m] = sum;

            shadbala[m][i] = static_cast<float>(static_cast<double>(dik[i]) + sthana[i] +
                                                kalatotal[m] + chesta[i] +
                                                natural_strength[i] + drik[m]);
            relative[m] = static_cast<float>(shadbala[m][i] / required_strength[i]);
        }

        fmtio::write_record(kPrinterUnit, planet_row, planet_names[i], sthana[i], dik[i],
                            chesta[i], natural_strength[i], kalatotal[1], kalatotal[2],
                            drik[1], drik[2], shadbala[1][i], shadbala[2][i], relative[1],
                            relative[2], ishta, kashta, net);
    }

    // House strengths.
    Table<std::int32_t, 12> house_numbers;
    for (int h = 1; h <= 12; ++h) house_numbers[h] = h;
    {
        fmtio::ItemList items;
        for (int h = 1; h <= 12; ++h) items.add(house_numbers[h]);
        fmtio::write_items(kPrinterUnit, bhava_heading, items);
    }

    Table<float, 12> bdik;
    Table<Table<float, 12>, 2> net_strength;
    for (int h = 1; h <= 12; ++h) {
        const std::int32_t s = whole_i32(middle[h] / 15.0 + 1.0);
        std::int32_t tt = half_sign_zero_house[s] - h;
        if (tt < 0) tt += 12;
        if (tt > 6) tt = 12 - tt;
        bdik[h] = static_cast<float>(tt / 6.0);
        net_strength[1][h] = bdik[h];
        net_strength[2][h] = bdik[h];
    }
    {
        fmtio::ItemList items;
        for (int h = 1; h <= 12; ++h) items.add(bdik[h]);
        fmtio::write_items(kPrinterUnit, dik_row, items);
    }

    for (int m = 1; m <= 2; ++m) {
        Table<float, 12> adhi;
        fmtio::ItemList items;
        for (int h = 1; h <= 12; ++h) {
            const std::int32_t lord = sign_lord[whole_i32(middle[h] / 30.0 + 1.0)];
            adhi[h] = shadbala[m][lord];
            net_strength[m][h] += adhi[h];
            items.add(adhi[h]);
        }
        fmtio::write_items(kPrinterUnit, m == 1 ? adhipathi_row : adhipathi_malefic_row, items);
    }

    nature[4] = 2;
    Table<float, 12> bdr;
    for (int h = 1; h <= 12; ++h) {
        float sum = 0.0f;
        for (int j = 1; j <= kPlanets; ++j)
            sum = static_cast<float>(sum + aspect_value(middle[h], L[j], j) / 240.0 *
                                               power(-1, nature[j]) * house_aspect_weight[j]);
        bdr[h] = sum;
        net_strength[1][h] += bdr[h];
        net_strength[2][h] += bdr[h];
    }
    {
        fmtio::ItemList items;
        for (int h = 1; h <= 12; ++h) items.add(bdr[h]);
        for (int h = 1; h <= 12; ++h) items.add(net_strength[1][h]);
        for (int h = 1; h <= 12; ++h) items.add(net_strength[2][h]);
        fmtio::write_items(kPrinterUnit, drishti_rows, items);
    }
    fmtio::write_record(kPrinterUnit, blank_line);
}

}  // namespace horo
