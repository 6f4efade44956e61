// planets: the geocentric longitudes, latitudes and distances and the retrograde flags of
// the seven planets, and their mean longitudes, by planet index.
//
// Planet index: 1 Mars, 2 Mercury, 3 Jupiter, 4 Venus, 5 Saturn, 6 Uranus, 7 Neptune.
// Mars, Mercury and Venus come from their mean elements alone; Jupiter and Saturn add the
// great inequality to the mean longitude and a series of their mutual perturbations (with
// Uranus) to the heliocentric longitude; Uranus and Neptune come ready from VSOP87D.
//
// Notes:
//  1. The full circle is 1296000" here whatever the input record gives (the Moon uses the
//     value read); the degree and arcsecond factors of the series are the ones read.
//  2. The argument of the Jupiter term of amplitude 200" is 2 LJ - 2 LS - 2106". The stored
//     series has 0.2 LS there, whereas every other argument of both series is an integer
//     combination of LJ, LS and LU; compared with VSOP87D over 1800-2100, Jupiter's
//     heliocentric longitude errs 22" rms with 2 LS, 207" with 0.2 LS and 143" with the
//     term left out, and the published theory has a term of 199" at 2LJ - 2LS.
//  3. Uranus and Neptune: their stored series survive only in their leading rows, so the
//     heliocentric longitude, latitude and radius come from VSOP87D (truncated, better than
//     0.3" over 1800-2100), evaluated at T as read (universal time; the 1-3 minutes of
//     Delta T move these planets by under 0.1"). Their mean longitudes keep the old
//     polynomials.
#include <cmath>
#include <initializer_list>

#include "common/angles.h"
#include "ephem/ephem.h"
#include "ephem/vsop87d.h"

namespace ephem {

namespace {

// Mean elements at 1900 January 0.5 and their rates per Julian century (see ElementRow).
static constexpr ElementRow element_table[] = {
    // L0 L1 L2 / P0 P1 P2 / e0 e1 e2 / i0 i1 i2 / a / N0 N1 N2
    {641444.68, 538106654.8, 1.084, 273238.91, 5599.76, 1.061, 0.20561421, 2.046e-05, -3e-08,
     25210.37, 6.699, -0.066, 0.3870986, 169725.4, 4266.75, 0.626},  // Mercury
    {1233961.39, 210669162.9, 1.1148, 468589.8, 5068.93, -3.515, 0.00682069, -4.774e-05, 9.1e-08,
     12217.07, 3.621, -0.0035, 0.72333162, 272806.73, 3239.46, 1.476},  // Venus
    {1057491.46, 68910103, 1.1184, 1203185.53, 6626.73, 0.4675, 0.09331209, 9.2064e-05, -7.7e-08,
     6661.2, -2.43, 0.0454, 1.523692, 175631.19, 2775.57, -0.005},  // Mars
    {856977.32, 10930687.15, 1.20486, 45795.34, 5795.862, 3.80258, 0.04833475, 0.00016418,
     -4.676e-07, 4711.45, -20.506, 0.014, 5.202561, 357996.19, 3637.908, 1.268},  // Jupiter
    {959631.76, 4404635.581, 1.16835, 327953.38, 7050.297, 2.9749, 0.05589232, -0.0003455,
     -7.28e-07, 8973.07, -14.108, -0.05576, 9.554747, 406045.4, 3143.5025, -0.54785},  // Saturn
    {879110.8898, 1547508.765, 1.13774, 617575.1396, 5343.958, 0.8539, 0.046344, -2.658e-05,
     7.7e-08, 2780.869999, 2.251, 0.1422, 19.21814, 264517.5499, 1795.204, 4.722},  // Uranus
    {304048.7799, 791589.291, 1.15374, 168218.3699, 5128.468, 1.40694, 0.00899704, 6.33e-06, -2e-09,
     6405.269997, -34.357, -0.0328, 30.10957, 470452.8895, 3956.166, 0.89952},  // Neptune
};
enum Row { kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune };

constexpr double kRadToSec = suite::kEphemArcsecPerRad;
constexpr double kCircle = suite::kArcsecPerTurn;

// Jupiter's and Saturn's mean longitudes with their great inequalities (step 3), arcsec;
// y counts years from 1800.
struct JupiterSaturn {
    double y;
    double q_j, q_s;    // the great inequalities
    double lj, ls, lu;  // mean longitudes of Jupiter, Saturn and Uranus, reduced
};

JupiterSaturn great_inequalities(double t, double d2r) {
    JupiterSaturn js{};
    const double y = 100 * t + 100;
    js.y = y;
    const double g1 = (95.8814 + 0.38633 * y + 3.51e-6 * y * y) * d2r;
    const double g2 = (95.87312 + 0.38625669 * y + 3.69e-6 * y * y) * d2r;
    js.q_j =
        (1186.61857 - 0.0347 * y + 3.372e-5 * y * y) * std::sin(g1) - 12.013596 * std::sin(2 * g1);
    // The 0.0802548 stands as a constant in the stored series, not multiplied by Y.
    js.q_s = -(2872.64945 - 0.0802548 + 8.1648e-5 * y * y) * std::sin(g2) +
             (30.503628 - 0.0017172 * y) * std::sin(2 * g2) -
             33.7705 * std::sin((48.149648 - 0.63556 * y) * d2r);
    const double lj = 856977.32 + 10930687.148 * t + 1.20486 * t * t + js.q_j;
    const double ls = 959631.76 + 4404635.581 * t + 1.16835 * t * t + js.q_s;
    const double lu = 879110.8898 + 1547508.765 * t + 1.13774 * t * t;
    js.lj = reduce(lj, kCircle);
    js.ls = reduce(ls, kCircle);
    js.lu = reduce(lu, kCircle);
    return js;
}

// Step 4: the perturbations of Jupiter's and Saturn's heliocentric longitudes, arcsec;
// the arguments in arcsec.
double jupiter_perturbation(const JupiterSaturn& js, double s2r) {
    const double lj = js.lj, ls = js.ls, y = js.y;
    auto sn = [s2r](double arg_sec) { return std::sin(arg_sec * s2r); };
    return -81 * sn(lj - ls - 4147) + 200 * sn(2 * lj - 2 * ls - 2106) + 16 * sn(3 * lj - 3 * ls) +
           (132 + 0.006577 * y) * sn(15.26 * y - 2 * ls + lj - 47110) +
           17 * sn(2 * lj - 4 * ls + 102967) +
           (83 - 0.004536 * y) * sn(2 * lj - 3 * ls + 26.31 * y - 221616) +
           (162 - 0.004212 * y) * sn(3 * lj - 5 * ls + 50.51 * y + 202987) -
           15 * sn(3 * lj - 4 * ls - 226087) + 12 * sn(3 * lj - 2 * ls - 31720) +
           9 * sn(3 * ls - lj + 245527) + 1.1 * sn(ls + 161806) + 11 * sn(4 * lj - 5 * ls + 208850);
}

double saturn_perturbation(const JupiterSaturn& js, double s2r) {
    const double lj = js.lj, ls = js.ls, lu = js.lu, y = js.y;
    auto sn = [s2r](double arg_sec) { return std::sin(arg_sec * s2r); };
    return 29 * sn(lj - ls + 281005) - 30 * sn(2 * lj - 2 * ls - 20542) - 7 * sn(3 * lj - 3 * ls) -
           (418 + 0.02203 * y) * sn(13.5 * y - 2 * ls + lj - 52650) -
           (667 - 0.01542 * y) * sn(2 * lj - 4 * ls + 49.18 * y + 204736) -
           (48 - 0.0003564 * y) * sn(3 * ls - 34.54 * y - lj + 278510) -
           (24 - 0.004406 * y) * sn(2 * lj - 3 * ls - 12.39 * y + 52682) + 11 * sn(lj + 308156) -
           15 * sn(4 * lj - 9 * ls + 186592) - 10 * sn(ls - lu) + 16 * sn(20 * ls - 2 * lu) +
           30 * sn(20 * ls - 3 * lu + 86152) + 11 * sn(ls - 20 * lu + 259913);
}

// Step 5: the heliocentric position of Uranus or Neptune from VSOP87D. VSOP87D counts Julian
// millennia from J2000 (JD 2451545.0); T counts centuries from JD 2415020.0, so
// tau = (T - 1) / 10. The longitude is reduced once more, as planet_position always did
// with the ready coordinates.
Heliocentric ready_position(Vsop87Body body, double t) {
    const double tau = (t - 1) / 10;
    const HelioPosition p = vsop87d_position(body, tau);
    const double hlon_in = reduce(p.lon_rad * kRadToSec, kCircle);
    return {reduce(hlon_in, kCircle), p.lat_rad, p.radius_au};
}

}  // namespace

// The element row of each planet index 1..7.
const ElementRow& element_row(int planet) {
    static constexpr Row rows[] = {kMars, kMercury, kJupiter, kVenus, kSaturn, kUranus, kNeptune};
    return element_table[rows[planet - 1]];
}

Planets planets(const PlanetsInput& in) {
    const double t = in.t_cent;
    Planets out;
    auto from_elements = [&](int i, const Perturbation& p) {
        const ElementPosition e = heliocentric_of_elements(element_row(i), t, p);
        out[i] = {e.mean_lon, planet_position(e.helio, element_row(i).a, in.sun)};
    };
    // 2. Mercury, Venus, Mars.
    for (int i : {2, 4, 1}) from_elements(i, {});
    // 3-4. Jupiter and Saturn with their great inequalities and mutual perturbations.
    const JupiterSaturn js = great_inequalities(t, in.deg_to_rad);
    from_elements(3, {js.q_j, jupiter_perturbation(js, in.sec_to_rad)});
    from_elements(5, {js.q_s, saturn_perturbation(js, in.sec_to_rad)});
    // 5. Uranus and Neptune; their mean longitudes from the old polynomials.
    const double du = 33.086 * t * t - 0.0173 * t * t * t - 0.0622 * t * t * t * t;
    out[6].mean_lon = reduce(876104.6875 + 1547634.5 * t + 1.109 * t * t + du, kCircle);
    out[7].mean_lon = reduce(306091 + 791506 * t + 1.109 * t * t, kCircle);
    out[6].position =
        planet_position(ready_position(Vsop87Body::Uranus, t), element_row(6).a, in.sun);
    out[7].position =
        planet_position(ready_position(Vsop87Body::Neptune, t), element_row(7).a, in.sun);
    return out;
}

}  // namespace ephem
