// moon_and_node: geocentric longitude and declination of the Moon and the longitude of
// its mean ascending node (Rahu), from a truncated lunar series.
//
//   T         Julian centuries from 1900 January 0.5, Universal Time
//   returns   moon: L' + (S1 + E S2) / 1000 degrees, not reduced to 0..360;
//             node: 259.183 - 1934.142 T + 0.002 T^2, reduced;
//             declination from the series latitude and the obliquity 23.45 - 0.013 T
//
// Notes
//   1. L' is the mean longitude, M' the Moon's and M the Sun's mean anomaly, D the mean
//      elongation, F the argument of latitude; E = 1 - 0.002495 T scales the terms in M
//      for the decreasing eccentricity of the Earth's orbit.
//   2. Coefficients are in thousandths of a degree.
// Source: Meeus, Astronomical Formulae for Calculators, ch. 30 (the largest terms).
#include <iterator>

#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {

namespace {

// One periodic term: coefficient (0.001 degree) times sin(d D + m M + mp M' + f F).
// The multiples are whole numbers, kept as doubles for the arithmetic.
struct LunarTerm {
    float coeff;  // thousandths of a degree
    double d;     // multiple of the elongation D
    double m;     // multiple of the Sun's anomaly M
    double mp;    // multiple of the Moon's anomaly M'
    double f;     // multiple of the argument of latitude F
};

// Longitude, terms without M (S1).
static constexpr LunarTerm longitude_terms[] = {
    {6289, 0, 0, 1, 0},  {1274, 2, 0, -1, 0}, {658, 2, 0, 0, 0},  {214, 0, 0, 2, 0},
    {-114, 0, 0, 0, 2},  {59, 2, 0, -2, 0},   {53, 2, 0, 1, 0},   {-35, 1, 0, 0, 0},
    {15, 2, 0, 0, -2},   {-13, 0, 0, 1, 2},   {-11, 0, 0, -1, 2}, {11, 4, 0, -1, 0},
    {10, 0, 0, 3, 0},    {9, 4, 0, -2, 0},
};

// Longitude, terms in the Sun's anomaly (S2), multiplied by E.
static constexpr LunarTerm longitude_terms_m[] = {
    {-186, 0, 1, 0, 0}, {57, 2, -1, -1, 0}, {46, 2, -1, 0, 0},  {41, 0, -1, 1, 0},
    {-30, 0, 1, 1, 0},  {-8, 2, 1, -1, 0},  {-7, 2, 1, 0, 0},   {5, 1, 1, 0, 0},
    {4, 2, -1, 1, 0},   {3, 0, -1, 2, 0},   {2, 2, -1, -2, 0},  {-2, 0, 1, 2, 0},
    {1, 4, -1, -1, 0},
};

// Latitude.
static constexpr LunarTerm latitude_terms[] = {
    {5128, 0, 0, 0, 1},  {281, 0, 0, 1, 1},  {278, 0, 0, 1, -1}, {173, 2, 0, 0, -1},
    {55, 2, 0, -1, 1},   {46, 2, 0, -1, -1}, {33, 2, 0, 0, 1},   {17, 0, 0, 2, 1},
    {9, 2, 0, 1, -1},
};

struct Arguments {
    float D, M, Mp, F;
};

// Sum of coefficient * sind(argument), each term rounded as the program's own sums are.
// The sines are taken four at a time (the sines of sincosd4, each exactly sind's), the
// rest two at a time or alone, the sum in the order of the terms.
template <std::size_t N>
[[gnu::always_inline]] inline float sum_terms(const LunarTerm (&terms)[N], const Arguments& a) {
    float arg[N];
    for (std::size_t i = 0; i < N; ++i) {
        const LunarTerm& t = terms[i];
        arg[i] = static_cast<float>(t.d * static_cast<double>(a.D) +
                                    t.m * static_cast<double>(a.M) +
                                    t.mp * static_cast<double>(a.Mp) +
                                    t.f * static_cast<double>(a.F));
    }
    double s = 0;
    std::size_t i = 0;
    for (; i + 3 < N; i += 4) {
        const float four[4] = {arg[i], arg[i + 1], arg[i + 2], arg[i + 3]};
        SinCosDeg sc[4];
        sincosd4(four, sc);
        for (std::size_t l = 0; l < 4; ++l) s += static_cast<double>(terms[i + l].coeff) * sc[l].sin;
    }
    for (; i + 1 < N; i += 2) {
        const Sin2 two = sind2(arg[i], arg[i + 1]);
        s += static_cast<double>(terms[i].coeff) * two.a;
        s += static_cast<double>(terms[i + 1].coeff) * two.b;
    }
    if (i < N) s += static_cast<double>(terms[i].coeff) * sind(arg[i]);
    return static_cast<float>(s);
}

}  // namespace

HORO_AVX2_CLONES MoonAndNode moon_and_node(float T) {
    const double Td = T;
    const float node = norm360(259.183 - 1934.142 * Td + 0.002 * Td * Td);
    const float Lp =
        norm360(270.434 + 481267.88 * Td - (Td * Td - 4.0 * sind(346.56 + 132.87 * Td)) / 1000.0);

    Arguments a;
    a.Mp = norm360(296.105 + 477198.84 * Td);  // Moon's mean anomaly
    a.D = norm360(350.737 + 445267.12 * Td);   // mean elongation
    a.F = norm360(11.251 + 483202.03 * Td);    // argument of latitude
    a.M = norm360(358.476 + 35999.05 * Td);    // Sun's mean anomaly
    const float E = static_cast<float>(1.0 - 0.002495 * Td);

    const float S1 = sum_terms(longitude_terms, a);
    const float S2 = sum_terms(longitude_terms_m, a);
    const float lambda = static_cast<float>(Lp + (S1 + static_cast<double>(E) * S2) / 1000.0);
    const float beta = static_cast<float>(sum_terms(latitude_terms, a) / 1000.0);

    const float eps = static_cast<float>(23.45 - 0.013 * Td);
    const float decl = asind(static_cast<double>(cosd(eps)) * sind(beta) +
                             static_cast<double>(sind(eps)) * cosd(beta) * sind(lambda));
    return {lambda, node, decl};
}

}  // namespace horo
