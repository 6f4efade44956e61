// lunar_theory: the Moon's geocentric true longitude and latitude from Brown's mean
// arguments and a series of periodic terms, as the program has always computed them.
//
// Inputs: T (centuries from 1900 January 0.5), the mean arguments moon_elong, sun_mean_lon,
// moon_node, sun_anomaly, moon_anomaly (arcsec), lon_shift (arcsec, added to the true
// longitude), and the angle units circle_sec, deg_to_rad, rad_to_sec, sec_to_rad as read.
// Results: moon_mean_lon, moon_arg_lat, moon_lon (reduced to [0, circle_sec)), moon_s_corr
// and moon_lat (arcsec, not reduced, may be negative).
//
// Notes:
//  1. Every coefficient is in arcseconds. Every sin and cos takes a 64-bit argument in
//     radians, not reduced before the call.
//  2. Two pairs of rows share an argument (2l' - 2D in G1, 2F + l - 2D in G7); both rows of
//     each pair count, as they always have.
//  3. The cos(x + 90 deg) and cos(x + 270 deg) rows are computed as written, not rewritten
//     as sines.
//  4. The reductions use circle_sec as read; the planets use 1296000 whatever was read.
//  5. The groups G1 to G10 are summed one by one in the order they have always been, so
//     that every result keeps its last bit.
#include <cmath>

#include "ephem/ephem.h"

namespace ephem {

namespace {

using std::cos;
using std::sin;

// The arguments of the series (steps 1-8), radians unless marked.
struct LunarArguments {
    double t;                            // T
    double d2r;                          // radians per degree, as read
    double moon_mean_lon, moon_arg_lat;  // arcsec, corrected and reduced
    double lp, l, d, f, n, v, j, m, s;   // l', l, D, F, N, V, J, M, S
    double l2, l3, l4, lp2, lp3;         // multiples of l and l'
    double d2, d3, d4, d6, f2, f4;       // multiples of D and F
    double q1, q2, q3;                   // 90, 180 and 270 degrees
};

LunarArguments lunar_arguments(const LunarInput& in) {
    const double t = in.t_cent;
    const double circle = in.units.circle_sec;
    const double s2r = in.units.sec_to_rad;
    const double d2r = in.units.deg_to_rad;
    const MeanArguments& mean = in.mean;
    LunarArguments a{};
    a.t = t;
    a.d2r = d2r;
    // 1. Mean longitude.
    const double mean_lon = reduce(cubic(973562.99, 1732564379.31, -4.88, 0, t), circle);
    // 2. Sun's mean anomaly.
    a.lp = mean.sun_anomaly * s2r;
    // 3. Node and its correction.
    const double om = mean.moon_node * s2r;
    const double d_node = 95.96 * sin(om) + 15.58 * sin(om + 276.2 * d2r - 2.3 * d2r * t) +
                          1.86 * sin(om + 290.1 * d2r - 0.9 * d2r * t);
    a.n = reduce(mean.moon_node + d_node, circle) * s2r;
    // 4. Mean longitudes of Venus, Jupiter and Mars; the Sun's mean longitude.
    a.v = reduce(cubic(1231448.85, 210669162.88, 0, 0, t), circle) * s2r;
    a.j = reduce(cubic(854468.35, 10930687.148, 0, 0, t), circle) * s2r;
    a.m = reduce(cubic(1054978.83, 68910117.33, 0, 0, t), circle) * s2r;
    a.s = mean.sun_mean_lon * s2r;
    // 5. Additive term, with the uncorrected mean anomaly.
    const double l0 = mean.moon_anomaly * s2r;
    const double delta =
        7.261 * sin(om) + 14.27 * sin(l0 + 151.1 * d2r + 16 * a.s - 18 * a.v - 1 * d2r * t);
    // 6. Corrected mean longitude, anomaly and elongation.
    a.moon_mean_lon = reduce(delta + mean_lon, circle);
    a.l = reduce(mean.moon_anomaly + delta, circle) * s2r;
    a.d = reduce(mean.moon_elong + delta, circle) * s2r;
    // 7. Argument of latitude.
    const double f = cubic(40503.2, 1739527290.54, -11.56, 0, t);
    a.moon_arg_lat = reduce(delta + f - d_node, circle);
    a.f = a.moon_arg_lat * s2r;
    // 8. Multiples.
    a.l2 = 2 * a.l, a.l3 = 3 * a.l, a.l4 = 4 * a.l;
    a.lp2 = 2 * a.lp, a.lp3 = 3 * a.lp;
    a.d2 = 2 * a.d, a.d3 = 3 * a.d, a.d4 = 4 * a.d, a.d6 = 6 * a.d;
    a.f2 = 2 * a.f, a.f4 = 4 * a.f;
    a.q1 = 90 * d2r, a.q2 = 180 * d2r, a.q3 = 270 * d2r;
    return a;
}

// The groups G1 to G10 of the longitude series, arcsec, in three parts.
struct SunAnomalyTerms {
    double g1, g2, g3, g4, g5;
};
struct MoonTerms {
    double g6, g7, g8;
};
struct NodeAndPlanetTerms {
    double g9, g10;
};

// 9-10. The terms that carry l' (G1 to G4) and their secular change G5.
SunAnomalyTerms terms_in_sun_anomaly(const LunarArguments& a) {
    const double lp = a.lp, l = a.l, d = a.d, f2 = a.f2;
    const double l2 = a.l2, l3 = a.l3, lp2 = a.lp2, lp3 = a.lp3;
    const double d2 = a.d2, d3 = a.d3, d4 = a.d4, d6 = a.d6;
    const double q1 = a.q1, q3 = a.q3;
    SunAnomalyTerms g{};
    g.g1 = -0.289 * sin(lp + d4) - 2.921 * sin(lp + l + d2)         //
           + 0.15 * sin(lp + d3) + 0.137 * sin(lp + l - d)          //
           + 18.023 * sin(lp + d) + 0.233 * sin(lp + l - d3)        //
           + 0.56 * sin(lp - d) - 4.391 * sin(lp + l - d4)          //
           - 1.877 * sin(lp - d4) - 0.072 * sin(lp + l - d6)        //
           - 0.189 * sin(d2 + lp2) - 0.067 * sin(l2 + lp2)          //
           - 7.486 * sin(lp2) - 0.161 * sin(l2 + lp2 - d4)          //
           - 0.151 * sin(lp2 - d2) + 0.276 * sin(lp - l + d3)       //
           - 0.344 * sin(lp3 - d2) - 0.636 * sin(lp - l + d4)       //
           - 8.096 * sin(lp2 - d2) + 1.089 * sin(lp - l + d)        //
           + 1.267 * sin(lp + l + d) + 0.122 * sin(lp - l - d)      //
           - 0.283 * sin(lp - l - d4) - 0.254 * sin(lp2 - l2 + d2)  //
           - 0.197 * sin(lp2 - l2) - 0.29 * sin(l2 + lp + d2)       //
           - 7.649 * sin(l2 + lp) - 8.627 * sin(l2 + lp - d2)       //
           - 2.74 * sin(l2 + lp - d4) + 1.181 * sin(l2 - lp + d2)   //
           + 9.703 * sin(l2 - lp) - 0.352 * sin(l2 - lp - d)        //
           - 2.494 * sin(l2 - lp - d2) + 0.36 * sin(l2 - lp - d4)   //
           - 1.167 * sin(lp2 + l) - 7.412 * sin(lp2 + l - d2)       //
           - 0.311 * sin(lp2 + l - d4) - 2.533 * sin(lp2 - l + d2)  //
           - 2.58 * sin(lp2 - l) - 0.757 * sin(lp2 - l - d2);
    g.g2 = -0.551 * sin(lp + l3) - 0.482 * sin(lp + l3 - d2) - 0.1 * sin(lp + l3 - d4) +
           0.681 * sin(l3 - lp) - 0.183 * sin(l3 - lp - d2) + 0.415 * sin(f2 + lp) -
           2.152 * sin(f2 + lp - d2) - 0.334 * sin(f2 - lp + d2) + 1.44 * sin(f2 - lp - d2) +
           0.263 * sin(f2 + lp + l) + 0.392 * sin(f2 + lp - l - d2) -
           0.426 * sin(f2 - l - lp + d2) - 0.304 * sin(f2 + l - lp);
    g.g3 = 164.145 * cos(d2 - lp + q3) + 24.42 * cos(lp + d2 + q1) + 109.673 * cos(l + lp + q1) +
           147.687 * cos(l - lp + q3) + 205.962 * cos(d2 - l - lp + q3) +
           14.577 * cos(l + d2 - lp + q3) + 28.475 * cos(lp + d2 - l + q1);
    g.g4 = 668.146 * cos(lp + q1) - 0.103 * cos(3 * (lp + q1));
    g.g5 = -0.00248 * a.t * (g.g1 + g.g2 + g.g3 + g.g4);
    return g;
}

// 11-13. The terms in l and D (G6), in F (G7) and the main terms (G8).
MoonTerms terms_of_the_moon(const LunarArguments& a) {
    const double l = a.l, l2 = a.l2, l3 = a.l3, l4 = a.l4;
    const double d = a.d, d2 = a.d2, d3 = a.d3, d4 = a.d4, d6 = a.d6;
    const double f2 = a.f2, f4 = a.f4, q1 = a.q1, q3 = a.q3;
    MoonTerms g{};
    g.g6 = -8.466 * sin(d + l) + 18.609 * sin(l - d) + 3.215 * sin(l - d3) - 0.393 * sin(l - d6) +
           0.213 * sin(l2 + d4) - 0.586 * sin(l2 + d) + 1.75 * sin(l2 - d) + 1.225 * sin(l2 - d3) -
           0.57 * sin(l2 - d6) + 1.06 * sin(l3 + d2) + 0.13 * sin(l3 - d) - 13.193 * sin(l3 - d2) -
           1.87 * sin(l3 - d4) - 0.952 * sin(l4 - d2);
    g.g7 = 0.255 * sin(f2 + d) + 0.584 * sin(f2 - d) + 0.254 * sin(f2 - d3) + 0.418 * sin(f4) -
           0.992 * sin(f2 + l + d2) - 0.179 * sin(f2 + l - d2) - 0.301 * sin(f2 + l - d4) -
           0.202 * sin(f2 + l - d2) + 6.382 * sin(f2 - l - d2) - 0.123 * sin(f2 + l2 + d2) +
           0.557 * sin(f2 + l2 - d2) - 0.173 * sin(f2 - l2 + d4) - 0.538 * sin(f2 - l2 + d2) +
           1.298 * sin(f2 - l2) + 0.459 * sin(f2 - l2 - d2) - 0.33 * sin(f2 + l3) +
           0.092 * sin(f2 + l3 - d2);
    g.g8 = 22639.5 * sin(l) + 769.016 * sin(l2) + 36.124 * sin(l3) + 1.938 * sin(l4) +
           0.113 * sin(5 * l) + 2369.912 * cos(d2 + q3) + 4586.465 * cos(d2 - l + q3) -
           0.293 * cos(3 * (d2 - l + q3)) - 125.154 * sin(d) + 0.403 * sin(d3) + 13.902 * sin(d4) +
           0.127 * sin(d6) + 211.656 * cos(l2 - d2 + q1) + 191.953 * cos(l + d2 + q3) +
           30.773 * cos(d4 - l2 + q3) + 38.428 * cos(d4 - l + q3) + 14.387 * cos(d2 + l2 + q3) +
           1.979 * cos(l + d4 + q3) + 411.608 * cos(q1 + f2) + 55.173 * cos(f2 - d2 + q1) +
           39.528 * cos(f2 - l + q1) + 45.099 * cos(f2 + l + q1) + 5.741 * cos(f2 + d2 + q1) +
           9.366 * cos(f2 + d2 - l + q1) + 3.996 * cos(f2 + l2 + q1);
    return g;
}

// 14-15. The term in the node (G9) and the planetary terms (G10).
NodeAndPlanetTerms terms_of_node_and_planets(const LunarArguments& a) {
    const double t = a.t, d2r = a.d2r, lp = a.lp, l = a.l, l2 = a.l2, d2 = a.d2, f2 = a.f2;
    const double n = a.n, v = a.v, j = a.j, s = a.s, m = a.m, q2 = a.q2;
    NodeAndPlanetTerms g{};
    g.g9 = 0.383 * sin(f2 - (0.11 * t - 10.3) * d2r + n);
    const double vs = v - s, sj = s - j, sm = s - m;
    g.g10 = 0.822 * sin(vs + q2) + 0.307 * sin(2 * vs + 0.2 * d2r) +
            0.348 * sin(2 * vs + 166.7 * d2r - lp) + 0.176 * sin(3 * vs + 168 * d2r - lp) +
            0.643 * sin(1.2 * d2r + s - j) + 0.187 * sin(2 * sj + 180.4 * d2r) +
            0.165 * sin(2 * sj + 198.1 * d2r + lp) + 0.195 * sin(2 * sm + 359.8 * d2r) +
            0.327 * sin(2 * sm + 215.2 * d2r - lp) +
            0.284 * sin(3 * j - 2 * s + 172.5 * d2r + l2 - d2) +
            0.282 * sin(1.4 * d2r * t + 264 * d2r - n) + 0.24 * sin(2 * sj + 0.1 * d2r - l2 + d2) +
            0.237 * sin(8 * v - 13 * s + 226.1 * d2r) +
            0.126 * sin(20 * v - 21 * s + 267 * d2r + l - d2) +
            0.108 * sin(26 * v - 29 * s + 68 * d2r - l);
    return g;
}

// 17. The correction of F to the latitude argument.
double latitude_argument_correction(const LunarArguments& a) {
    const double lp = a.lp, l = a.l, d = a.d, l2 = a.l2, d2 = a.d2, d4 = a.d4, f2 = a.f2;
    return -112.79 * sin(d) + 2373.36 * sin(d2) + 192.72 * sin(l + d2) + 22609.07 * sin(l) -
           4578.13 * sin(l - d2) + 767.96 * sin(l2) - 152.53 * sin(l2 - d2) - 34.07 * sin(l2 - d4) -
           126.98 * sin(lp) - 165.06 * sin(lp - d2) - 115.8 * sin(l + lp) -
           182.36 * sin(l + lp - d2) - 138.76 * sin(lp - l) - 52.14 * sin(f2 - d2) -
           85.13 * sin(f2 - l);
}

// 19. The latitude terms in F.
double latitude_terms(const LunarArguments& a) {
    const double f = a.f, lp = a.lp, l = a.l, l2 = a.l2, d2 = a.d2;
    return -526.09 * sin(f - d2) + 44.297 * sin(f + l - d2) + 20.6 * sin(f - l) -
           30.598 * sin(f - l - d2) - 24.6 * sin(f - l2) - 22.5 * sin(f + lp - d2) +
           11 * sin(f - lp - d2);
}

}  // namespace

Moon lunar_theory(const LunarInput& in) {
    const double circle = in.units.circle_sec;
    const LunarArguments a = lunar_arguments(in);
    const SunAnomalyTerms g1 = terms_in_sun_anomaly(a);
    const MoonTerms g2 = terms_of_the_moon(a);
    const NodeAndPlanetTerms g3 = terms_of_node_and_planets(a);
    Moon moon{};
    moon.moon_mean_lon = a.moon_mean_lon;
    moon.moon_arg_lat = a.moon_arg_lat;
    // 16. True longitude, the groups summed in order.
    moon.moon_lon = reduce(moon.moon_mean_lon + in.lon_shift + g1.g1 + g1.g2 + g1.g3 + g1.g4 +
                               g1.g5 + g2.g6 + g2.g7 + g2.g8 + g3.g9 + g3.g10,
                           circle);
    // 17. Correction of F to the latitude argument.
    moon.moon_s_corr = latitude_argument_correction(a);
    // 18. Latitude argument.
    const double sigma =
        reduce(a.f * in.units.rad_to_sec + moon.moon_s_corr, circle) * in.units.sec_to_rad;
    // 19-20. Latitude.
    const double nu = latitude_terms(a);
    moon.moon_lat = 18519.7 * sin(sigma) + 6.241 * sin(3 * sigma) + 0.004 * sin(5 * sigma) + nu;
    return moon;
}

}  // namespace ephem
