// lunar_theory: the Moon's geocentric true longitude and latitude from Brown's mean
// arguments and a series of periodic terms, as the program has always computed them.
//
// Inputs (ephem_block): t_cent (T, centuries from 1900 January 0.5), moon_elong,
// sun_mean_lon, moon_node, sun_anomaly, moon_anomaly (arcsec), lon_shift (arcsec, added to
// the true longitude), circle_sec, deg_to_rad, rad_to_sec, sec_to_rad as read.
// Outputs: moon_mean_lon, moon_arg_lat, moon_lon (reduced to [0, circle_sec)), moon_s_corr
// and moon_lat (arcsec, not reduced, may be negative).
//
// Notes:
//  1. Every coefficient is in arcseconds. Every sin and cos takes a 64-bit argument in
//     radians, not reduced before the call.
//  2. Two pairs of rows share an argument (2l' - 2D in G1, 2F + l - 2D in G7); both rows of
//     each pair count, as they always have.
//  3. The cos(x + 90 deg) and cos(x + 270 deg) rows are computed as written, not rewritten
//     as sines.
//  4. The reductions use circle_sec as read; planets replaces it only afterwards.
#include <cmath>

#include "ephem/ephem.h"

namespace ephem {

void lunar_theory() {
    EphemBlock& b = ephem_block;
    const double t = b.t_cent();
    const double circle = b.circle_sec();
    const double s2r = b.sec_to_rad();
    const double d2r = b.deg_to_rad();
    using std::cos;
    using std::sin;

    // 1. Mean longitude.
    const double mean_lon = reduce(cubic(973562.99, 1732564379.31, -4.88, 0, t), circle);
    // 2. Sun's mean anomaly.
    const double lp = b.sun_anomaly() * s2r;
    // 3. Node and its correction.
    const double om = b.moon_node() * s2r;
    const double d_node = 95.96 * sin(om) + 15.58 * sin(om + 276.2 * d2r - 2.3 * d2r * t) +
                          1.86 * sin(om + 290.1 * d2r - 0.9 * d2r * t);
    const double n = reduce(b.moon_node() + d_node, circle) * s2r;
    // 4. Mean longitudes of Venus, Jupiter and Mars; the Sun's mean longitude.
    const double v = reduce(cubic(1231448.85, 210669162.88, 0, 0, t), circle) * s2r;
    const double j = reduce(cubic(854468.35, 10930687.148, 0, 0, t), circle) * s2r;
    const double m = reduce(cubic(1054978.83, 68910117.33, 0, 0, t), circle) * s2r;
    const double s = b.sun_mean_lon() * s2r;
    // 5. Additive term, with the uncorrected mean anomaly.
    const double l0 = b.moon_anomaly() * s2r;
    const double delta =
        7.261 * sin(om) + 14.27 * sin(l0 + 151.1 * d2r + 16 * s - 18 * v - 1 * d2r * t);
    // 6. Corrected mean longitude, anomaly and elongation.
    b.moon_mean_lon = reduce(delta + mean_lon, circle);
    const double l = reduce(b.moon_anomaly() + delta, circle) * s2r;
    const double d = reduce(b.moon_elong() + delta, circle) * s2r;
    // 7. Argument of latitude.
    double f = cubic(40503.2, 1739527290.54, -11.56, 0, t);
    b.moon_arg_lat = reduce(delta + f - d_node, circle);
    f = b.moon_arg_lat * s2r;
    // 8. Multiples.
    const double l2 = 2 * l, l3 = 3 * l, l4 = 4 * l;
    const double lp2 = 2 * lp, lp3 = 3 * lp;
    const double d2 = 2 * d, d3 = 3 * d, d4 = 4 * d, d6 = 6 * d;
    const double f2 = 2 * f, f4 = 4 * f;
    const double q1 = 90 * d2r, q2 = 180 * d2r, q3 = 270 * d2r;

    // 9. Terms that carry l'.
    const double g1 = -0.289 * sin(lp + d4) - 2.921 * sin(lp + l + d2)         //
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
    const double g2 = -0.551 * sin(lp + l3) - 0.482 * sin(lp + l3 - d2) - 0.1 * sin(lp + l3 - d4) +
                      0.681 * sin(l3 - lp) - 0.183 * sin(l3 - lp - d2) + 0.415 * sin(f2 + lp) -
                      2.152 * sin(f2 + lp - d2) - 0.334 * sin(f2 - lp + d2) +
                      1.44 * sin(f2 - lp - d2) + 0.263 * sin(f2 + lp + l) +
                      0.392 * sin(f2 + lp - l - d2) - 0.426 * sin(f2 - l - lp + d2) -
                      0.304 * sin(f2 + l - lp);
    const double g3 = 164.145 * cos(d2 - lp + q3) + 24.42 * cos(lp + d2 + q1) +
                      109.673 * cos(l + lp + q1) + 147.687 * cos(l - lp + q3) +
                      205.962 * cos(d2 - l - lp + q3) + 14.577 * cos(l + d2 - lp + q3) +
                      28.475 * cos(lp + d2 - l + q1);
    const double g4 = 668.146 * cos(lp + q1) - 0.103 * cos(3 * (lp + q1));
    // 10. Secular change of the terms in l'.
    const double g5 = -0.00248 * t * (g1 + g2 + g3 + g4);
    // 11. Terms in l and D.
    const double g6 = -8.466 * sin(d + l) + 18.609 * sin(l - d) + 3.215 * sin(l - d3) -
                      0.393 * sin(l - d6) + 0.213 * sin(l2 + d4) - 0.586 * sin(l2 + d) +
                      1.75 * sin(l2 - d) + 1.225 * sin(l2 - d3) - 0.57 * sin(l2 - d6) +
                      1.06 * sin(l3 + d2) + 0.13 * sin(l3 - d) - 13.193 * sin(l3 - d2) -
                      1.87 * sin(l3 - d4) - 0.952 * sin(l4 - d2);
    // 12. Terms in F.
    const double g7 = 0.255 * sin(f2 + d) + 0.584 * sin(f2 - d) + 0.254 * sin(f2 - d3) +
                      0.418 * sin(f4) - 0.992 * sin(f2 + l + d2) - 0.179 * sin(f2 + l - d2) -
                      0.301 * sin(f2 + l - d4) - 0.202 * sin(f2 + l - d2) +
                      6.382 * sin(f2 - l - d2) - 0.123 * sin(f2 + l2 + d2) +
                      0.557 * sin(f2 + l2 - d2) - 0.173 * sin(f2 - l2 + d4) -
                      0.538 * sin(f2 - l2 + d2) + 1.298 * sin(f2 - l2) + 0.459 * sin(f2 - l2 - d2) -
                      0.33 * sin(f2 + l3) + 0.092 * sin(f2 + l3 - d2);
    // 13. Main terms.
    const double g8 =
        22639.5 * sin(l) + 769.016 * sin(l2) + 36.124 * sin(l3) + 1.938 * sin(l4) +
        0.113 * sin(5 * l) + 2369.912 * cos(d2 + q3) + 4586.465 * cos(d2 - l + q3) -
        0.293 * cos(3 * (d2 - l + q3)) - 125.154 * sin(d) + 0.403 * sin(d3) + 13.902 * sin(d4) +
        0.127 * sin(d6) + 211.656 * cos(l2 - d2 + q1) + 191.953 * cos(l + d2 + q3) +
        30.773 * cos(d4 - l2 + q3) + 38.428 * cos(d4 - l + q3) + 14.387 * cos(d2 + l2 + q3) +
        1.979 * cos(l + d4 + q3) + 411.608 * cos(q1 + f2) + 55.173 * cos(f2 - d2 + q1) +
        39.528 * cos(f2 - l + q1) + 45.099 * cos(f2 + l + q1) + 5.741 * cos(f2 + d2 + q1) +
        9.366 * cos(f2 + d2 - l + q1) + 3.996 * cos(f2 + l2 + q1);
    // 14. Term in the node.
    const double g9 = 0.383 * sin(f2 - (0.11 * t - 10.3) * d2r + n);
    // 15. Planetary terms.
    const double vs = v - s, sj = s - j, sm = s - m;
    const double g10 = 0.822 * sin(vs + q2) + 0.307 * sin(2 * vs + 0.2 * d2r) +
                       0.348 * sin(2 * vs + 166.7 * d2r - lp) +
                       0.176 * sin(3 * vs + 168 * d2r - lp) + 0.643 * sin(1.2 * d2r + s - j) +
                       0.187 * sin(2 * sj + 180.4 * d2r) + 0.165 * sin(2 * sj + 198.1 * d2r + lp) +
                       0.195 * sin(2 * sm + 359.8 * d2r) + 0.327 * sin(2 * sm + 215.2 * d2r - lp) +
                       0.284 * sin(3 * j - 2 * s + 172.5 * d2r + l2 - d2) +
                       0.282 * sin(1.4 * d2r * t + 264 * d2r - n) +
                       0.24 * sin(2 * sj + 0.1 * d2r - l2 + d2) +
                       0.237 * sin(8 * v - 13 * s + 226.1 * d2r) +
                       0.126 * sin(20 * v - 21 * s + 267 * d2r + l - d2) +
                       0.108 * sin(26 * v - 29 * s + 68 * d2r - l);
    // 16. True longitude.
    b.moon_lon = reduce(
        b.moon_mean_lon + b.lon_shift() + g1 + g2 + g3 + g4 + g5 + g6 + g7 + g8 + g9 + g10, circle);
    // 17. Correction of F to the latitude argument.
    b.moon_s_corr = -112.79 * sin(d) + 2373.36 * sin(d2) + 192.72 * sin(l + d2) +
                    22609.07 * sin(l) - 4578.13 * sin(l - d2) + 767.96 * sin(l2) -
                    152.53 * sin(l2 - d2) - 34.07 * sin(l2 - d4) - 126.98 * sin(lp) -
                    165.06 * sin(lp - d2) - 115.8 * sin(l + lp) - 182.36 * sin(l + lp - d2) -
                    138.76 * sin(lp - l) - 52.14 * sin(f2 - d2) - 85.13 * sin(f2 - l);
    // 18. Latitude argument.
    const double sigma = reduce(f * b.rad_to_sec() + b.moon_s_corr, circle) * s2r;
    // 19-20. Latitude.
    const double nu = -526.09 * sin(f - d2) + 44.297 * sin(f + l - d2) + 20.6 * sin(f - l) -
                      30.598 * sin(f - l - d2) - 24.6 * sin(f - l2) - 22.5 * sin(f + lp - d2) +
                      11 * sin(f - lp - d2);
    b.moon_lat = 18519.7 * sin(sigma) + 6.241 * sin(3 * sigma) + 0.004 * sin(5 * sigma) + nu;
}

}  // namespace ephem
