// Double-precision sine, cosine and arc tangent for the degree helpers of angles.h.
//
// Method:
//   - sine and cosine together, table-driven as in most current libraries: the radian
//     argument x = n pi/64 + y, |y| <= pi/128, by Cody-Waite reduction with pi/64 in two
//     parts (fdlibm's 33-bit leading part of pi/2 and its 53-bit tail, e_rem_pio2.c,
//     divided by 32, which is exact: n * part is exact for n < 2^20 and the pair is good
//     to about 85 bits); then sin x = S + (S (cos y - 1) + C sin y) and cos x = C + (C (cos
//     y - 1) - S sin y), with S = sin(n pi/64), C = cos(n pi/64) = sin((n + 32) pi/64) from
//     one table of 128 values (computed to 200 bits with mpmath, rounded to nearest, with
//     a second table of what the rounding lost, added to the correction term), and
//     sin y, cos y - 1 by their Taylor series to y^7 and y^6 (the first omitted terms are
//     below 2^-58 of the result on |y| <= pi/128). Measured error: within 2 units in the
//     last place of the C library's value, most results within 1.
//   - arc tangent: Sun Microsystems' fdlibm 5.3 (1993, freely redistributable; the same
//     routine lives on in FreeBSD's msun and in newlib), s_atan.c, re-written here in C++:
//     reduction to |t| < 7/16 through atan(1/2), atan(1), atan(3/2) or atan(inf), then an
//     odd polynomial of degree 23 (aT[0..10]) split into two halves for speed. Its
//     coefficients are fdlibm's published values (decimal as printed there; the hex words
//     of the double in the comments). Quoted error: below one unit in the last place.
//
// Each kernel is written once, over N lanes of doubles (GCC's vector extension, which
// clang shares): N = 1 for one argument, 2 for the halves of a 128-bit vector, 4 for a
// 256-bit one (one AVX instruction each where the code is compiled for AVX2). Every
// operation is a plain IEEE addition, multiplication or division on each lane, so a lane's
// result is exactly that of the same argument alone; only the table loads go lane by lane.
//
// Where they do not promise their accuracy the functions say so (ok false, or a false
// return): non-finite or huge arguments, a sine or cosine argument below 2^-30, extreme
// arc tangent ratios. The callers in angles.h then use the C library, which remains the
// reference.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "common/angles.h"
#include "horo/core/sin_table.h"

namespace horo::fast_trig {

// N lanes of doubles, and of 64-bit masks (all ones where a comparison holds).
template <int N>
struct Lanes {
    typedef double Doubles __attribute__((vector_size(8 * N)));
    typedef std::int64_t Masks __attribute__((vector_size(8 * N)));
};
template <int N>
using Doubles = typename Lanes<N>::Doubles;
template <int N>
using Masks = typename Lanes<N>::Masks;
using Double2 = Doubles<2>;
using Mask2 = Masks<2>;
using Double4 = Doubles<4>;
using Mask4 = Masks<4>;

// Every bit of a double but its sign: (Doubles<N>)((Masks<N>)x & kAbs) is |x|.
inline constexpr std::int64_t kAbs = 0x7fffffffffffffff;

// c ? a : b without a branch: for the callers the choice is as good as random, and a
// mispredicted branch costs more than computing both.
inline double pick(bool c, double a, double b) {
    const std::uint64_t m = 0 - static_cast<std::uint64_t>(c);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(a) & m) |
                                 (std::bit_cast<std::uint64_t>(b) & ~m));
}

// ---- Sine and cosine -------------------------------------------------------------------

template <int N>
struct SinCosLanes {
    Doubles<N> sin, cos;
    Masks<N> ok;  // all ones where the kernel vouches for the lane
};

// Sine and cosine of x radians together, without a branch, so that a sine and a cosine of
// one angle share every operation. n is the nearest whole number to x * 64/pi (by the
// 1.5 * 2^52 shift, which rounds to nearest in the default mode). ok is false for a huge
// or non-finite x and for |x| < 2^-30 (zeros and subnormals keep their sign and rounding
// in the C library); the caller also declines a result below 2^-24 |x|, where the
// reduction's own error could be felt (an argument near a zero of the function).
// (Vectors by reference: a 256-bit vector by value has another ABI with AVX than without.)
template <int N>
[[gnu::always_inline]] inline void sincos_lanes(const Doubles<N>& x, SinCosLanes<N>& out) {
    constexpr double kInvPio64 = 0x1.45f306dc9c883p+4;     // 64/pi
    constexpr double kPio64_1 = 0x1.921fb544p-5;           // pi/64, leading 33 bits
    constexpr double kPio64_1t = 0x1.0b4611a626331p-39;    // pi/64 - kPio64_1
    constexpr double kLimit = 0x1p19 * 0x1.921fb54442d18p-5;  // 2^19 pi/64
    constexpr double kShift = 0x1.8p52;
    const Doubles<N> ax = (Doubles<N>)((Masks<N>)(x) & kAbs);
    const Doubles<N> shifted = x * kInvPio64 + kShift;
    const Doubles<N> fn = shifted - kShift;
    const Doubles<N> y = (x - fn * kPio64_1) - fn * kPio64_1t;  // the first difference is exact
    out.ok = (ax <= kLimit) & (ax >= 0x1p-30);
    const Doubles<N> z = y * y;
    const Doubles<N> sin_y = y + y * z * (-1.0 / 6 + z * (1.0 / 120 - z * (1.0 / 5040)));
    const Doubles<N> cos_y_m1 = z * (-0.5 + z * (1.0 / 24 - z * (1.0 / 720)));
    const Masks<N> n = (Masks<N>)shifted;
    Doubles<N> S, C, S_tail, C_tail;
    for (int l = 0; l < N; ++l) {
        const auto i = static_cast<unsigned>(n[l]) & 127u;
        const auto j = (static_cast<unsigned>(n[l]) + 32u) & 127u;  // cos = sin + pi/2
        S[l] = detail::kSinTable[i];
        C[l] = detail::kSinTable[j];
        S_tail[l] = detail::kSinTail[i];
        C_tail[l] = detail::kSinTail[j];
    }
    out.sin = S + (S_tail + (S * cos_y_m1 + C * sin_y));
    out.cos = C + (C_tail + (C * cos_y_m1 - S * sin_y));
}

// One argument.
struct SinCos {
    double sin, cos;
    bool ok;
};

inline SinCos sincos(double x) {
    SinCosLanes<1> r;
    sincos_lanes<1>(Doubles<1>{x}, r);
    return {r.sin[0], r.cos[0], r.ok[0] != 0};
}

// ---- Arc tangents ----------------------------------------------------------------------

// s_atan.c: arc tangent of x in radians, for finite x with 2^-29 <= |x| < 2^66 (elsewhere
// ok is false: the C library's answer is then x itself or +-pi/2, and it is used).
// The reduction of |x| is written as one division (c1 |x| - c0) / (d0 + d1 |x|) with the
// coefficients of its interval, all exact here (|x| / 1, (2 |x| - 1) / (2 + |x|),
// (|x| - 1) / (|x| + 1), (|x| - 1.5) / (1 + 1.5 |x|), -1 / |x|), and the sign applied last
// (the rounding is symmetric), so the interval costs no branch; the values are fdlibm's.
template <int N>
[[gnu::always_inline]] inline void atan_lanes(const Doubles<N>& x, Masks<N>& ok,
                                              Doubles<N>& result) {
    // By interval of |x|: below 7/16, then through atan(0.5), atan(1), atan(1.5), atan(inf).
    struct Step {
        double c1, c0, d0, d1, hi, lo;
    };
    static constexpr Step kStep[] = {
        {1.0, 0.0, 1.0, 0.0, 0.0, 0.0},
        // atan(0.5)hi 0x3FDDAC67 0x0561BB4F, lo 0x3C7A2B7F 0x222F65E2
        {2.0, 1.0, 2.0, 1.0, 4.63647609000806093515e-01, 2.26987774529616870924e-17},
        // atan(1.0)hi 0x3FE921FB 0x54442D18, lo 0x3C81A626 0x33145C07
        {1.0, 1.0, 1.0, 1.0, 7.85398163397448278999e-01, 3.06161699786838301793e-17},
        // atan(1.5)hi 0x3FEF730B 0xD281F69B, lo 0x3C700788 0x7AF0CBBD
        {1.0, 1.5, 1.0, 1.5, 9.82793723247329054082e-01, 1.39033110312309984516e-17},
        // atan(inf)hi 0x3FF921FB 0x54442D18, lo 0x3C91A626 0x33145C07
        {0.0, 1.0, 0.0, 1.0, 1.57079632679489655800e+00, 6.12323399573676603587e-17},
    };
    constexpr double aT[] = {
        3.33333333333329318027e-01,   // 0x3FD55555 0x5555550D
        -1.99999999998764832476e-01,  // 0xBFC99999 0x9998EBC4
        1.42857142725034663711e-01,   // 0x3FC24924 0x920083FF
        -1.11111104054623557880e-01,  // 0xBFBC71C6 0xFE231671
        9.09088713343650656196e-02,   // 0x3FB745CD 0xC54C206E
        -7.69187620504482999495e-02,  // 0xBFB3B0F2 0xAF749A6D
        6.66107313738753120669e-02,   // 0x3FB10D66 0xA0D03D51
        -5.83357013379057348645e-02,  // 0xBFADDE2D 0x52DEFD9A
        4.97687799461593236017e-02,   // 0x3FA97B4B 0x24760DEB
        -3.65315727442169155270e-02,  // 0xBFA2B444 0x2C6A6C2F
        1.62858201153657823623e-02,   // 0x3F90AD3A 0xE322DA11
    };
    const Doubles<N> ax = (Doubles<N>)((Masks<N>)(x) & kAbs);
    ok = (ax >= 0x1p-29) & (ax < 0x1p66);
    const Masks<N> id = -((ax >= 0.4375) + (ax >= 0.6875) + (ax >= 1.1875) + (ax >= 2.4375));
    Doubles<N> c1, c0, d0, d1, hi, lo;
    for (int l = 0; l < N; ++l) {
        const Step& s = kStep[id[l]];
        c1[l] = s.c1;
        c0[l] = s.c0;
        d0[l] = s.d0;
        d1[l] = s.d1;
        hi[l] = s.hi;
        lo[l] = s.lo;
    }
    const Doubles<N> t = (c1 * ax - c0) / (d0 + d1 * ax);
    const Doubles<N> z = t * t;
    const Doubles<N> w = z * z;
    // fdlibm's two halves, each in Estrin's scheme (w, w^2, w^4 instead of one chain of
    // multiplications and additions): the same polynomial, a shorter chain of dependent
    // operations. s1 + s2 is below 0.07; their roundings move the result by far less than
    // a unit in its last place.
    const Doubles<N> w2 = w * w;
    const Doubles<N> w4 = w2 * w2;
    const Doubles<N> s1 =
        z * ((aT[0] + w * aT[2]) + w2 * (aT[4] + w * aT[6]) + w4 * (aT[8] + w * aT[10]));
    const Doubles<N> s2 = w * ((aT[1] + w * aT[3]) + w2 * (aT[5] + w * aT[7]) + w4 * aT[9]);
    // Below 7/16 this is 0 - (t s - t), that is t - t s.
    const Doubles<N> a = hi - ((t * (s1 + s2) - lo) - t);
    result = (Doubles<N>)((Masks<N>)a | ((Masks<N>)x & ~kAbs));  // a > 0: copysign(a, x)
}

// e_atan2.c for finite, non-zero y and x with 2^-29 <= |y/x| < 2^60: atan(|y/x|) placed
// in its quadrant, -pi < result <= pi (pi - atan for x <= 0, the sign of y last).
// Elsewhere ok is false (zeros, infinities, NaN, extreme ratios).
template <int N>
[[gnu::always_inline]] inline void atan2_lanes(const Doubles<N>& y, const Doubles<N>& x,
                                               Masks<N>& ok, Doubles<N>& result) {
    constexpr double kPiLo = 1.2246467991473531772e-16;  // pi - suite::kPi, 0x3CA1A626 0x33145C07
    const Doubles<N> q = (Doubles<N>)((Masks<N>)(y / x) & kAbs);
    Doubles<N> z;
    atan_lanes<N>(q, ok, z);
    ok &= q < 0x1p60;
    const Doubles<N> alt = suite::kPi - (z - kPiLo);
    const Masks<N> right = x > 0;
    const Doubles<N> r = (Doubles<N>)(((Masks<N>)z & right) | ((Masks<N>)alt & ~right));
    result = (Doubles<N>)((Masks<N>)r | ((Masks<N>)y & ~kAbs));  // r > 0: copysign(r, y)
}

// One argument: false where the kernels do not vouch for the result.
[[gnu::always_inline]] inline bool atan(double x, double& result) {
    Masks<1> ok;
    Doubles<1> r;
    atan_lanes<1>(Doubles<1>{x}, ok, r);
    result = r[0];
    return ok[0] != 0;
}

inline bool atan2(double y, double x, double& result) {
    Masks<1> ok;
    Doubles<1> r;
    atan2_lanes<1>(Doubles<1>{y}, Doubles<1>{x}, ok, r);
    result = r[0];
    return ok[0] != 0;
}

}  // namespace horo::fast_trig
