// shadbala_of: the six-fold strength (shadbala) of the seven planets Sun to Saturn and the
// strength of the twelve houses (bhava_bala_of), in rupas.
//
//   planets     sidereal longitudes; declinations (degrees) and motion fractions (0..1,
//               the motional strength, chesta) of bodies 1..7
//   time        the times of kala_bala_of
//   stars       sign and navamsa sign of each body
//   houses      the house middles reduced to the circle
//   saptavarga  the seven-division dignity of planets 1..7
//
// The strengths of a planet:
//   sthana    positional: exaltation (0 at the debilitation point, 1 opposite it), the
//             seven-division dignity, odd or even sign and navamsa, angle from the
//             ascendant and decanate
//   dik       directional: distance from the house middle where the planet is weakest
//   kala      temporal (kala_bala_of), with planetary war and declination
//   chesta    motional; the Sun's and Moon's are taken as 0 (after the yields used them)
//   naisargika  natural, fixed per planet
//   drishti   aspect received from the seven planets, benefic ones adding and malefic
//             ones taking away
// Mercury is benefic or malefic by its company; the program does not decide and gives
// every figure that depends on it twice, [2] the malefic-Mercury value.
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
//   4. War values start at 0 for every planet and keep their last assignment (a later
//      fight overwrites an earlier one); the war of Mercury with malefic Mercury's
//      temporal strength is fought again, as the program has always done.
//   5. The house middles are reduced again, so that a half-sign or sign number can never
//      pass 24 or 12.
#include <cmath>

#include "horo/core/angles.h"
#include "horo/core/derive_chart.h"
#include "horo/core/power.h"

namespace horo {

namespace {

constexpr int kPlanets = 7;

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

// 1 malefic, 2 benefic. The Moon's follows its phase and Mercury's is taken both ways.
constexpr Table<std::int32_t, 7> nature_of{{1, 1, 1, 1, 2, 2, 1}};

// Natural strength, rupas.
constexpr Table<float, 7> natural_strength{{1.0f, 0.857f, 0.286f, 0.429f, 0.571f, 0.714f, 0.143f}};

// Apparent diameters for planetary war (the Sun and Moon never fight).
constexpr Table<float, 7> war_diameter{{0.0f, 0.0f, 9.4f, 6.6f, 190.4f, 16.6f, 158.0f}};

// Least strength each planet needs, rupas.
constexpr Table<float, 7> required_strength{{5.0f, 6.0f, 5.0f, 7.0f, 6.5f, 5.5f, 5.0f}};

// |a - b| folded into 0..180 and divided by 180.
float folded_fraction(double a, double b) {
    double delta = std::fabs(a - b);
    if (delta > 180.0) delta = 360.0 - delta;
    return static_cast<float>(delta / 180.0);
}

// What the planets' rows are worked from.
struct Basis {
    const Table<float, 14>& L;
    float e;  // the Moon's phase value, degrees
    Table<std::int32_t, 7> nature;
    Table<float, 7> exalt, sthana, dik, kala;
};

// Exaltation, positional and directional strength of planet i.
void sthana_and_dik(int i, const StarPositions& stars, const Table<float, 12>& middle,
                    const Saptavarga& saptavarga, Basis& b) {
    const Table<float, 14>& L = b.L;
    const std::int32_t sign = stars.sign[i];
    b.exalt[i] = folded_fraction(L[i], debilitation_point[i]);

    int count = 0;
    if ((sign + odd_even_offset[i]) % 2 == 1) ++count;
    if ((stars.navamsa[i] + odd_even_offset[i]) % 2 == 1) ++count;
    const float oja = static_cast<float>(count / 4.0);

    std::int32_t h = sign - stars.sign[10];
    if (h < 0) h += 12;
    const std::int32_t angle_class = mod_one_based(static_cast<float>(h + 1), 3);
    const float kendra = static_cast<float>(kendra_value[angle_class] / 60.0);

    const std::int32_t k = whole_i32((L[i] - 30.0 * (sign - 1)) / 10.0 + 1.0);
    const float drek = (k == drekkana_class[i]) ? 0.25f : 0.0f;

    b.sthana[i] = static_cast<float>(static_cast<double>(b.exalt[i]) + saptavarga.strength[i] +
                                     oja + kendra + drek);
    b.dik[i] = folded_fraction(L[i], middle[dik_zero_house[i]]);
}

// Planetary war of planet i (3..6) with the planets after it (note 2).
void planetary_war(int i, const Basis& b, Table<float, 7>& war) {
    const Table<float, 14>& L = b.L;
    for (int j = i + 1; j <= kPlanets; ++j) {
        const double apart = std::fabs(static_cast<double>(L[i]) - L[j]);
        if (!(apart <= 1.0 || apart >= 359.0)) continue;
        const double strength_i = static_cast<double>(b.dik[i]) + b.sthana[i] + b.kala[i];
        const double strength_j = static_cast<double>(b.kala[j]) + b.dik[j] + b.sthana[j];
        const double diameters = std::fabs(static_cast<double>(war_diameter[i]) - war_diameter[j]);
        const float x = diameters > 0.0
                            ? static_cast<float>(std::fabs(strength_i - strength_j) / diameters)
                            : 0.0f;
        const bool i_wins = L[j] >= L[i] || L[j] < 1.0f;
        war[i_wins ? i : j] = x;
        war[i_wins ? j : i] = -x;
    }
}

// The row of planet i, with Mercury benefic (m = 1) and malefic (m = 2).
PlanetStrength planet_row(int i, const PlanetResults& planets, Basis& b, Table<float, 7>& war,
                          Table<Table<float, 7>, 2>& shadbala) {
    const Table<float, 14>& L = b.L;
    PlanetStrength row;
    const double ex = b.exalt[i];
    const double mf = planets.motion_fractions[i];
    row.ishta = static_cast<float>(std::sqrt(std::fmax(0.0, ex * mf)));  // note 3
    row.kashta = static_cast<float>(-std::sqrt(std::fmax(0.0, (1.0 - ex) * (1.0 - mf))));
    row.net = static_cast<float>(static_cast<double>(row.ishta) + row.kashta);
    row.chesta = i <= 2 ? 0.0f : planets.motion_fractions[i];
    row.naisargika = natural_strength[i];
    row.sthana = b.sthana[i];
    row.dik = b.dik[i];

    // The aspects received, in rupas; the same for both Mercury variants, only their sign
    // differs.
    Table<double, 7> aspect_rupas;
    for (int j = 1; j <= kPlanets; ++j) aspect_rupas[j] = drishti_of(L[i], L[j], j) / 240.0;

    for (int m = 1; m <= 2; ++m) {
        if (m == 2 && i == 4)
            b.kala[4] = static_cast<float>(b.kala[4] + (1.0 - b.e / 180.0) - b.e / 180.0);
        if (i >= 3 && i <= 6) planetary_war(i, b, war);

        double d = planets.declinations[i];
        if (i == 2 || i == 7) d = -d;
        if (i == 4) d = std::fabs(d);
        float ayana = static_cast<float>((d + 24.0) / 48.0);
        if (i == 1) ayana = static_cast<float>(2.0 * ayana);
        row.kala[m] = static_cast<float>(static_cast<double>(war[i]) + b.kala[i] + ayana);

        b.nature[4] = 3 - m;
        float sum = 0.0f;
        for (int j = 1; j <= kPlanets; ++j)
            sum = static_cast<float>(sum + aspect_rupas[j] * power(-1, b.nature[j]));
        row.drishti[m] = sum;

        shadbala[m][i] =
            static_cast<float>(static_cast<double>(b.dik[i]) + b.sthana[i] + row.kala[m] +
                               row.chesta + natural_strength[i] + row.drishti[m]);
        row.shadbala[m] = shadbala[m][i];
        row.relative[m] = static_cast<float>(shadbala[m][i] / required_strength[i]);
    }
    return row;
}

}  // namespace

Shadbala shadbala_of(const PlanetResults& planets, const TimeStage& time,
                     const StarPositions& stars, const Houses& houses,
                     const Saptavarga& saptavarga) {
    Shadbala out;
    Basis b{planets.sidereal, 0.0f, nature_of, {}, {}, {}, {}};

    // Moon's phase: elongation from the Sun; waning from 180 degrees (note 1).
    b.e = norm360(static_cast<float>(static_cast<double>(b.L[2]) - b.L[1]));
    out.moon_phase = 1;
    if (b.e >= 180.0f) {
        out.moon_phase = 2;
        b.e = static_cast<float>(b.e - 180.0);
    }

    Table<float, 12> middle;  // note 5
    for (int h = 1; h <= 12; ++h) middle[h] = norm360(houses.middles_circle[h]);

    for (int i = 1; i <= kPlanets; ++i) sthana_and_dik(i, stars, middle, saptavarga, b);

    b.nature[2] = 3 - out.moon_phase;
    b.nature[4] = 2;
    b.kala = kala_bala_of(time, b.nature, b.e);

    Table<float, 7> war;  // note 4
    Table<Table<float, 7>, 2> shadbala;
    for (int i = 1; i <= kPlanets; ++i) out.planets[i] = planet_row(i, planets, b, war, shadbala);

    b.nature[4] = 2;
    out.houses = bhava_bala_of(middle, b.L, b.nature, shadbala);
    return out;
}

}  // namespace horo
