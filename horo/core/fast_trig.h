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
// Where they do not promise their accuracy the functions say so (ok false, or a false
// return): non-finite or huge arguments, a sine or cosine argument below 2^-30, extreme
// arc tangent ratios. The callers in angles.h then use the C library, which remains the
// reference.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace horo::fast_trig {

namespace detail {

// sin(n pi/64), n = 0..127.
inline constexpr double kSinTable[128] = {
    0.0, 0x1.91f65f10dd814p-5, 0x1.917a6bc29b42cp-4, 0x1.2c8106e8e613ap-3,
    0x1.8f8b83c69a60bp-3, 0x1.f19f97b215f1bp-3, 0x1.294062ed59f06p-2, 0x1.58f9a75ab1fddp-2,
    0x1.87de2a6aea963p-2, 0x1.b5d1009e15cc0p-2, 0x1.e2b5d3806f63bp-2, 0x1.073879922ffeep-1,
    0x1.1c73b39ae68c8p-1, 0x1.30ff7fce17035p-1, 0x1.44cf325091dd6p-1, 0x1.57d69348ceca0p-1,
    0x1.6a09e667f3bcdp-1, 0x1.7b5df226aafafp-1, 0x1.8bc806b151741p-1, 0x1.9b3e047f38741p-1,
    0x1.a9b66290ea1a3p-1, 0x1.b728345196e3ep-1, 0x1.c38b2f180bdb1p-1, 0x1.ced7af43cc773p-1,
    0x1.d906bcf328d46p-1, 0x1.e212104f686e5p-1, 0x1.e9f4156c62ddap-1, 0x1.f0a7efb9230d7p-1,
    0x1.f6297cff75cb0p-1, 0x1.fa7557f08a517p-1, 0x1.fd88da3d12526p-1, 0x1.ff621e3796d7ep-1,
    0x1.0000000000000p+0, 0x1.ff621e3796d7ep-1, 0x1.fd88da3d12526p-1, 0x1.fa7557f08a517p-1,
    0x1.f6297cff75cb0p-1, 0x1.f0a7efb9230d7p-1, 0x1.e9f4156c62ddap-1, 0x1.e212104f686e5p-1,
    0x1.d906bcf328d46p-1, 0x1.ced7af43cc773p-1, 0x1.c38b2f180bdb1p-1, 0x1.b728345196e3ep-1,
    0x1.a9b66290ea1a3p-1, 0x1.9b3e047f38741p-1, 0x1.8bc806b151741p-1, 0x1.7b5df226aafafp-1,
    0x1.6a09e667f3bcdp-1, 0x1.57d69348ceca0p-1, 0x1.44cf325091dd6p-1, 0x1.30ff7fce17035p-1,
    0x1.1c73b39ae68c8p-1, 0x1.073879922ffeep-1, 0x1.e2b5d3806f63bp-2, 0x1.b5d1009e15cc0p-2,
    0x1.87de2a6aea963p-2, 0x1.58f9a75ab1fddp-2, 0x1.294062ed59f06p-2, 0x1.f19f97b215f1bp-3,
    0x1.8f8b83c69a60bp-3, 0x1.2c8106e8e613ap-3, 0x1.917a6bc29b42cp-4, 0x1.91f65f10dd814p-5,
    0.0, -0x1.91f65f10dd814p-5, -0x1.917a6bc29b42cp-4, -0x1.2c8106e8e613ap-3,
    -0x1.8f8b83c69a60bp-3, -0x1.f19f97b215f1bp-3, -0x1.294062ed59f06p-2, -0x1.58f9a75ab1fddp-2,
    -0x1.87de2a6aea963p-2, -0x1.b5d1009e15cc0p-2, -0x1.e2b5d3806f63bp-2, -0x1.073879922ffeep-1,
    -0x1.1c73b39ae68c8p-1, -0x1.30ff7fce17035p-1, -0x1.44cf325091dd6p-1, -0x1.57d69348ceca0p-1,
    -0x1.6a09e667f3bcdp-1, -0x1.7b5df226aafafp-1, -0x1.8bc806b151741p-1, -0x1.9b3e047f38741p-1,
    -0x1.a9b66290ea1a3p-1, -0x1.b728345196e3ep-1, -0x1.c38b2f180bdb1p-1, -0x1.ced7af43cc773p-1,
    -0x1.d906bcf328d46p-1, -0x1.e212104f686e5p-1, -0x1.e9f4156c62ddap-1, -0x1.f0a7efb9230d7p-1,
    -0x1.f6297cff75cb0p-1, -0x1.fa7557f08a517p-1, -0x1.fd88da3d12526p-1, -0x1.ff621e3796d7ep-1,
    -0x1.0000000000000p+0, -0x1.ff621e3796d7ep-1, -0x1.fd88da3d12526p-1, -0x1.fa7557f08a517p-1,
    -0x1.f6297cff75cb0p-1, -0x1.f0a7efb9230d7p-1, -0x1.e9f4156c62ddap-1, -0x1.e212104f686e5p-1,
    -0x1.d906bcf328d46p-1, -0x1.ced7af43cc773p-1, -0x1.c38b2f180bdb1p-1, -0x1.b728345196e3ep-1,
    -0x1.a9b66290ea1a3p-1, -0x1.9b3e047f38741p-1, -0x1.8bc806b151741p-1, -0x1.7b5df226aafafp-1,
    -0x1.6a09e667f3bcdp-1, -0x1.57d69348ceca0p-1, -0x1.44cf325091dd6p-1, -0x1.30ff7fce17035p-1,
    -0x1.1c73b39ae68c8p-1, -0x1.073879922ffeep-1, -0x1.e2b5d3806f63bp-2, -0x1.b5d1009e15cc0p-2,
    -0x1.87de2a6aea963p-2, -0x1.58f9a75ab1fddp-2, -0x1.294062ed59f06p-2, -0x1.f19f97b215f1bp-3,
    -0x1.8f8b83c69a60bp-3, -0x1.2c8106e8e613ap-3, -0x1.917a6bc29b42cp-4, -0x1.91f65f10dd814p-5,
};

// sin(n pi/64) - kSinTable[n]: the next 53 bits.
inline constexpr double kSinTail[128] = {
    0.0, -0x1.912bd0d569a90p-61, -0x1.e2718d26ed688p-60, 0x1.13000a89a11e0p-58,
    -0x1.26d19b9ff8d82p-57, -0x1.42deef11da2c4p-57, -0x1.5d28da2c4612dp-56, -0x1.efdc0d58cf620p-62,
    -0x1.72cedd3d5a610p-57, 0x1.5b362cb974183p-57, 0x1.e0d891d3c6841p-58, -0x1.a5a014347406cp-55,
    0x1.b25dd267f6600p-55, -0x1.efcc626f74a6fp-57, 0x1.8076a2cfdc6b3p-57, -0x1.75720992bfbb2p-55,
    -0x1.bdd3413b26456p-55, -0x1.0f537acdf0ad7p-56, -0x1.2c5e12ed1336dp-55, -0x1.30ee286712474p-55,
    0x1.9f630e8b6dac8p-60, -0x1.bc69f324e6d61p-55, -0x1.6e0b1757c8d07p-56, -0x1.e7b6bb5ab58aep-58,
    0x1.457e610231ac2p-56, -0x1.014c76c126527p-55, 0x1.760b1e2e3f81ep-55, 0x1.52c7adc6b4989p-56,
    0x1.562172a361fd3p-56, -0x1.7a0a8ca13571fp-55, -0x1.87df6378811c7p-55, -0x1.c57bc2e24aa15p-57,
    0.0, -0x1.c57bc2e24aa15p-57, -0x1.87df6378811c7p-55, -0x1.7a0a8ca13571fp-55,
    0x1.562172a361fd3p-56, 0x1.52c7adc6b4989p-56, 0x1.760b1e2e3f81ep-55, -0x1.014c76c126527p-55,
    0x1.457e610231ac2p-56, -0x1.e7b6bb5ab58aep-58, -0x1.6e0b1757c8d07p-56, -0x1.bc69f324e6d61p-55,
    0x1.9f630e8b6dac8p-60, -0x1.30ee286712474p-55, -0x1.2c5e12ed1336dp-55, -0x1.0f537acdf0ad7p-56,
    -0x1.bdd3413b26456p-55, -0x1.75720992bfbb2p-55, 0x1.8076a2cfdc6b3p-57, -0x1.efcc626f74a6fp-57,
    0x1.b25dd267f6600p-55, -0x1.a5a014347406cp-55, 0x1.e0d891d3c6841p-58, 0x1.5b362cb974183p-57,
    -0x1.72cedd3d5a610p-57, -0x1.efdc0d58cf620p-62, -0x1.5d28da2c4612dp-56, -0x1.42deef11da2c4p-57,
    -0x1.26d19b9ff8d82p-57, 0x1.13000a89a11e0p-58, -0x1.e2718d26ed688p-60, -0x1.912bd0d569a90p-61,
    0.0, 0x1.912bd0d569a90p-61, 0x1.e2718d26ed688p-60, -0x1.13000a89a11e0p-58,
    0x1.26d19b9ff8d82p-57, 0x1.42deef11da2c4p-57, 0x1.5d28da2c4612dp-56, 0x1.efdc0d58cf620p-62,
    0x1.72cedd3d5a610p-57, -0x1.5b362cb974183p-57, -0x1.e0d891d3c6841p-58, 0x1.a5a014347406cp-55,
    -0x1.b25dd267f6600p-55, 0x1.efcc626f74a6fp-57, -0x1.8076a2cfdc6b3p-57, 0x1.75720992bfbb2p-55,
    0x1.bdd3413b26456p-55, 0x1.0f537acdf0ad7p-56, 0x1.2c5e12ed1336dp-55, 0x1.30ee286712474p-55,
    -0x1.9f630e8b6dac8p-60, 0x1.bc69f324e6d61p-55, 0x1.6e0b1757c8d07p-56, 0x1.e7b6bb5ab58aep-58,
    -0x1.457e610231ac2p-56, 0x1.014c76c126527p-55, -0x1.760b1e2e3f81ep-55, -0x1.52c7adc6b4989p-56,
    -0x1.562172a361fd3p-56, 0x1.7a0a8ca13571fp-55, 0x1.87df6378811c7p-55, 0x1.c57bc2e24aa15p-57,
    0.0, 0x1.c57bc2e24aa15p-57, 0x1.87df6378811c7p-55, 0x1.7a0a8ca13571fp-55,
    -0x1.562172a361fd3p-56, -0x1.52c7adc6b4989p-56, -0x1.760b1e2e3f81ep-55, 0x1.014c76c126527p-55,
    -0x1.457e610231ac2p-56, 0x1.e7b6bb5ab58aep-58, 0x1.6e0b1757c8d07p-56, 0x1.bc69f324e6d61p-55,
    -0x1.9f630e8b6dac8p-60, 0x1.30ee286712474p-55, 0x1.2c5e12ed1336dp-55, 0x1.0f537acdf0ad7p-56,
    0x1.bdd3413b26456p-55, 0x1.75720992bfbb2p-55, -0x1.8076a2cfdc6b3p-57, 0x1.efcc626f74a6fp-57,
    -0x1.b25dd267f6600p-55, 0x1.a5a014347406cp-55, -0x1.e0d891d3c6841p-58, -0x1.5b362cb974183p-57,
    0x1.72cedd3d5a610p-57, 0x1.efdc0d58cf620p-62, 0x1.5d28da2c4612dp-56, 0x1.42deef11da2c4p-57,
    0x1.26d19b9ff8d82p-57, -0x1.13000a89a11e0p-58, 0x1.e2718d26ed688p-60, 0x1.912bd0d569a90p-61,
};

// Sine and cosine of one argument, and whether the kernels vouch for them.
struct SinCos {
    double sin, cos;
    bool ok;
};

}  // namespace detail

// Sine and cosine of x radians together, without a branch, so that a sine and a cosine of
// one angle inlined together share every operation. n is the nearest whole number to
// x * 64/pi (by the 1.5 * 2^52 shift, which rounds to nearest in the default mode). ok is
// false for a huge or non-finite x and for |x| < 2^-30 (zeros and subnormals keep their
// sign and rounding in the C library); the caller also declines a result below 2^-24 |x|,
// where the reduction's own error could be felt (an argument near a zero of the function).
inline detail::SinCos sincos(double x) {
    constexpr double kInvPio64 = 0x1.45f306dc9c883p+4;     // 64/pi
    constexpr double kPio64_1 = 0x1.921fb544p-5;           // pi/64, leading 33 bits
    constexpr double kPio64_1t = 0x1.0b4611a626331p-39;    // pi/64 - kPio64_1
    constexpr double kLimit = 0x1p19 * 0x1.921fb54442d18p-5;  // 2^19 pi/64
    constexpr double kShift = 0x1.8p52;
    const double ax = std::fabs(x);
    const double shifted = x * kInvPio64 + kShift;
    const double fn = shifted - kShift;
    const double y = (x - fn * kPio64_1) - fn * kPio64_1t;  // the first difference is exact
    const bool ok = (ax <= kLimit) & (ax >= 0x1p-30);
    const double z = y * y;
    const double sin_y = y + y * z * (-1.0 / 6 + z * (1.0 / 120 - z * (1.0 / 5040)));
    const double cos_y_m1 = z * (-0.5 + z * (1.0 / 24 - z * (1.0 / 720)));
    const auto n = static_cast<unsigned>(std::bit_cast<std::uint64_t>(shifted));
    const unsigned i = n & 127u, j = (n + 32u) & 127u;
    const double S = detail::kSinTable[i];
    const double C = detail::kSinTable[j];
    return {S + (detail::kSinTail[i] + (S * cos_y_m1 + C * sin_y)),
            C + (detail::kSinTail[j] + (C * cos_y_m1 - S * sin_y)), ok};
}

// Two arguments at once: the same operations on both halves of 128-bit vectors (GCC's
// vector extension, which clang shares; plain IEEE additions and multiplications, so each
// half is exactly sincos of its argument).
using Double2 = double __attribute__((vector_size(16)));
using Mask2 = std::int64_t __attribute__((vector_size(16)));

struct SinCos2 {
    Double2 sin, cos;
    Mask2 ok;  // all ones where sincos would say ok
};

[[gnu::always_inline]] inline SinCos2 sincos2(Double2 x) {
    constexpr double kInvPio64 = 0x1.45f306dc9c883p+4;
    constexpr double kPio64_1 = 0x1.921fb544p-5;
    constexpr double kPio64_1t = 0x1.0b4611a626331p-39;
    constexpr double kLimit = 0x1p19 * 0x1.921fb54442d18p-5;
    constexpr double kShift = 0x1.8p52;
    const Double2 ax = (Double2)((Mask2)x & 0x7fffffffffffffff);
    const Double2 shifted = x * kInvPio64 + kShift;
    const Double2 fn = shifted - kShift;
    const Double2 y = (x - fn * kPio64_1) - fn * kPio64_1t;
    const Mask2 ok = (ax <= kLimit) & (ax >= 0x1p-30);
    const Double2 z = y * y;
    const Double2 sin_y = y + y * z * (-1.0 / 6 + z * (1.0 / 120 - z * (1.0 / 5040)));
    const Double2 cos_y_m1 = z * (-0.5 + z * (1.0 / 24 - z * (1.0 / 720)));
    const Mask2 n = (Mask2)shifted;
    const auto i0 = static_cast<unsigned>(n[0]) & 127u, j0 = (static_cast<unsigned>(n[0]) + 32u) & 127u;
    const auto i1 = static_cast<unsigned>(n[1]) & 127u, j1 = (static_cast<unsigned>(n[1]) + 32u) & 127u;
    const Double2 S = {detail::kSinTable[i0], detail::kSinTable[i1]};
    const Double2 C = {detail::kSinTable[j0], detail::kSinTable[j1]};
    const Double2 S_tail = {detail::kSinTail[i0], detail::kSinTail[i1]};
    const Double2 C_tail = {detail::kSinTail[j0], detail::kSinTail[j1]};
    return {S + (S_tail + (S * cos_y_m1 + C * sin_y)), C + (C_tail + (C * cos_y_m1 - S * sin_y)), ok};
}

// Four arguments at once, the same again on 256-bit vectors: one AVX instruction each
// where the code is compiled for AVX2, two 128-bit halves elsewhere.
using Double4 = double __attribute__((vector_size(32)));
using Mask4 = std::int64_t __attribute__((vector_size(32)));

struct SinCos4 {
    Double4 sin, cos;
    Mask4 ok;  // all ones where sincos would say ok
};

[[gnu::always_inline]] inline SinCos4 sincos4(const Double4& x) {
    constexpr double kInvPio64 = 0x1.45f306dc9c883p+4;
    constexpr double kPio64_1 = 0x1.921fb544p-5;
    constexpr double kPio64_1t = 0x1.0b4611a626331p-39;
    constexpr double kLimit = 0x1p19 * 0x1.921fb54442d18p-5;
    constexpr double kShift = 0x1.8p52;
    const Double4 ax = (Double4)((Mask4)x & 0x7fffffffffffffff);
    const Double4 shifted = x * kInvPio64 + kShift;
    const Double4 fn = shifted - kShift;
    const Double4 y = (x - fn * kPio64_1) - fn * kPio64_1t;
    const Mask4 ok = (ax <= kLimit) & (ax >= 0x1p-30);
    const Double4 z = y * y;
    const Double4 sin_y = y + y * z * (-1.0 / 6 + z * (1.0 / 120 - z * (1.0 / 5040)));
    const Double4 cos_y_m1 = z * (-0.5 + z * (1.0 / 24 - z * (1.0 / 720)));
    const Mask4 n = (Mask4)shifted;
    Double4 S, C, S_tail, C_tail;
    for (int l = 0; l < 4; ++l) {
        const auto i = static_cast<unsigned>(n[l]) & 127u, j = (static_cast<unsigned>(n[l]) + 32u) & 127u;
        S[l] = detail::kSinTable[i];
        C[l] = detail::kSinTable[j];
        S_tail[l] = detail::kSinTail[i];
        C_tail[l] = detail::kSinTail[j];
    }
    return {S + (S_tail + (S * cos_y_m1 + C * sin_y)), C + (C_tail + (C * cos_y_m1 - S * sin_y)), ok};
}

// c ? a : b without a branch: for the callers the choice is as good as random, and a
// mispredicted branch costs more than computing both.
inline double pick(bool c, double a, double b) {
    const std::uint64_t m = 0 - static_cast<std::uint64_t>(c);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(a) & m) |
                                 (std::bit_cast<std::uint64_t>(b) & ~m));
}

// s_atan.c: arc tangent of x in radians, for finite x with 2^-29 <= |x| < 2^66 (outside,
// false: the C library's answer is then x itself or +-pi/2, and it is used).
// The reduction of |x| is written as one division (c1 |x| - c0) / (d0 + d1 |x|) with the
// coefficients of its interval, all exact here (|x| / 1, (2 |x| - 1) / (2 + |x|),
// (|x| - 1) / (|x| + 1), (|x| - 1.5) / (1 + 1.5 |x|), -1 / |x|), and the sign applied last
// (the rounding is symmetric), so the interval costs no branch; the values are fdlibm's.
[[gnu::always_inline]] inline bool atan(double x, double& result) {
    // By interval of |x|: below 7/16, then through atan(0.5), atan(1), atan(1.5), atan(inf).
    constexpr double kAtanHi[] = {
        0.0,
        4.63647609000806093515e-01,  // atan(0.5)hi 0x3FDDAC67 0x0561BB4F
        7.85398163397448278999e-01,  // atan(1.0)hi 0x3FE921FB 0x54442D18
        9.82793723247329054082e-01,  // atan(1.5)hi 0x3FEF730B 0xD281F69B
        1.57079632679489655800e+00,  // atan(inf)hi 0x3FF921FB 0x54442D18
    };
    constexpr double kAtanLo[] = {
        0.0,
        2.26987774529616870924e-17,  // atan(0.5)lo 0x3C7A2B7F 0x222F65E2
        3.06161699786838301793e-17,  // atan(1.0)lo 0x3C81A626 0x33145C07
        1.39033110312309984516e-17,  // atan(1.5)lo 0x3C700788 0x7AF0CBBD
        6.12323399573676603587e-17,  // atan(inf)lo 0x3C91A626 0x33145C07
    };
    constexpr double kNumScale[] = {1.0, 2.0, 1.0, 1.0, 0.0};    // c1
    constexpr double kNumOffset[] = {0.0, 1.0, 1.0, 1.5, 1.0};   // c0
    constexpr double kDenConst[] = {1.0, 2.0, 1.0, 1.0, 0.0};    // d0
    constexpr double kDenScale[] = {0.0, 1.0, 1.0, 1.5, 1.0};    // d1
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
    const double ax = std::fabs(x);
    if (!(ax >= 0x1p-29 && ax < 0x1p66)) return false;
    const int id = (ax >= 0.4375) + (ax >= 0.6875) + (ax >= 1.1875) + (ax >= 2.4375);
    const double t = (kNumScale[id] * ax - kNumOffset[id]) / (kDenConst[id] + kDenScale[id] * ax);
    const double z = t * t;
    const double w = z * z;
    // fdlibm's two halves, each in Estrin's scheme (w, w^2, w^4 instead of one chain of
    // multiplications and additions): the same polynomial, a shorter chain of dependent
    // operations. s1 + s2 is below 0.07; their roundings move the result by far less than
    // a unit in its last place.
    const double w2 = w * w;
    const double w4 = w2 * w2;
    const double s1 = z * ((aT[0] + w * aT[2]) + w2 * (aT[4] + w * aT[6]) + w4 * (aT[8] + w * aT[10]));
    const double s2 = w * ((aT[1] + w * aT[3]) + w2 * (aT[5] + w * aT[7]) + w4 * aT[9]);
    // Below 7/16 this is 0 - (t s - t), that is t - t s.
    const double a = kAtanHi[id] - ((t * (s1 + s2) - kAtanLo[id]) - t);
    result = std::copysign(a, x);
    return true;
}

// atan of both halves of x, each exactly as atan above; ok is all ones where atan would
// return true. The interval's coefficients are loaded for each half.
[[gnu::always_inline]] inline Double2 atan2_halves(Double2 x, Mask2& ok) {
    struct Step {
        double c1, c0, d0, d1, hi, lo;
    };
    static constexpr Step kStep[] = {
        {1.0, 0.0, 1.0, 0.0, 0.0, 0.0},
        {2.0, 1.0, 2.0, 1.0, 4.63647609000806093515e-01, 2.26987774529616870924e-17},
        {1.0, 1.0, 1.0, 1.0, 7.85398163397448278999e-01, 3.06161699786838301793e-17},
        {1.0, 1.5, 1.0, 1.5, 9.82793723247329054082e-01, 1.39033110312309984516e-17},
        {0.0, 1.0, 0.0, 1.0, 1.57079632679489655800e+00, 6.12323399573676603587e-17},
    };
    constexpr double aT[] = {
        3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
        -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
        6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
        -3.65315727442169155270e-02, 1.62858201153657823623e-02,
    };
    constexpr std::int64_t kAbs = 0x7fffffffffffffff;
    const Double2 ax = (Double2)((Mask2)x & kAbs);
    ok = (ax >= 0x1p-29) & (ax < 0x1p66);
    const Mask2 id = -((ax >= 0.4375) + (ax >= 0.6875) + (ax >= 1.1875) + (ax >= 2.4375));
    const Step& a0 = kStep[id[0]];
    const Step& a1 = kStep[id[1]];
    const Double2 c1 = {a0.c1, a1.c1}, c0 = {a0.c0, a1.c0};
    const Double2 d0 = {a0.d0, a1.d0}, d1 = {a0.d1, a1.d1};
    const Double2 hi = {a0.hi, a1.hi}, lo = {a0.lo, a1.lo};
    const Double2 t = (c1 * ax - c0) / (d0 + d1 * ax);
    const Double2 z = t * t;
    const Double2 w = z * z;
    const Double2 w2 = w * w;
    const Double2 w4 = w2 * w2;
    const Double2 s1 = z * ((aT[0] + w * aT[2]) + w2 * (aT[4] + w * aT[6]) + w4 * (aT[8] + w * aT[10]));
    const Double2 s2 = w * ((aT[1] + w * aT[3]) + w2 * (aT[5] + w * aT[7]) + w4 * aT[9]);
    const Double2 a = hi - ((t * (s1 + s2) - lo) - t);
    return (Double2)((Mask2)a | ((Mask2)x & ~kAbs));  // a > 0: copysign(a, x)
}

// atan of four lanes of x, each exactly as atan above; ok is all ones where atan would
// return true.
// (Vectors by reference: a 256-bit vector by value has another ABI with AVX than without.)
[[gnu::always_inline]] inline void atan4_lanes(const Double4& x, Mask4& ok, Double4& result) {
    struct Step {
        double c1, c0, d0, d1, hi, lo;
    };
    static constexpr Step kStep[] = {
        {1.0, 0.0, 1.0, 0.0, 0.0, 0.0},
        {2.0, 1.0, 2.0, 1.0, 4.63647609000806093515e-01, 2.26987774529616870924e-17},
        {1.0, 1.0, 1.0, 1.0, 7.85398163397448278999e-01, 3.06161699786838301793e-17},
        {1.0, 1.5, 1.0, 1.5, 9.82793723247329054082e-01, 1.39033110312309984516e-17},
        {0.0, 1.0, 0.0, 1.0, 1.57079632679489655800e+00, 6.12323399573676603587e-17},
    };
    constexpr double aT[] = {
        3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
        -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
        6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
        -3.65315727442169155270e-02, 1.62858201153657823623e-02,
    };
    constexpr std::int64_t kAbs = 0x7fffffffffffffff;
    const Double4 ax = (Double4)((Mask4)x & kAbs);
    ok = (ax >= 0x1p-29) & (ax < 0x1p66);
    const Mask4 id = -((ax >= 0.4375) + (ax >= 0.6875) + (ax >= 1.1875) + (ax >= 2.4375));
    Double4 c1, c0, d0, d1, hi, lo;
    for (int l = 0; l < 4; ++l) {
        const Step& a = kStep[id[l]];
        c1[l] = a.c1;
        c0[l] = a.c0;
        d0[l] = a.d0;
        d1[l] = a.d1;
        hi[l] = a.hi;
        lo[l] = a.lo;
    }
    const Double4 t = (c1 * ax - c0) / (d0 + d1 * ax);
    const Double4 z = t * t;
    const Double4 w = z * z;
    const Double4 w2 = w * w;
    const Double4 w4 = w2 * w2;
    const Double4 s1 = z * ((aT[0] + w * aT[2]) + w2 * (aT[4] + w * aT[6]) + w4 * (aT[8] + w * aT[10]));
    const Double4 s2 = w * ((aT[1] + w * aT[3]) + w2 * (aT[5] + w * aT[7]) + w4 * aT[9]);
    const Double4 a = hi - ((t * (s1 + s2) - lo) - t);
    result = (Double4)((Mask4)a | ((Mask4)x & ~kAbs));  // a > 0: copysign(a, x)
}

// e_atan2.c for finite, non-zero y and x with 2^-29 <= |y/x| < 2^60: atan(|y/x|) placed in
// its quadrant, -pi < result <= pi (pi - atan for x <= 0, the sign of y last). Elsewhere
// false (zeros, infinities, NaN, extreme ratios).
inline bool atan2(double y, double x, double& result) {
    constexpr double kPi = 3.1415926535897931160e+00;     // 0x400921FB 0x54442D18
    constexpr double kPiLo = 1.2246467991473531772e-16;   // 0x3CA1A626 0x33145C07
    const double q = std::fabs(y / x);
    if (!(q < 0x1p60)) return false;
    double z;
    if (!atan(q, z)) return false;
    result = std::copysign(pick(x > 0, z, kPi - (z - kPiLo)), y);
    return true;
}

}  // namespace horo::fast_trig
