// Angle and time helpers used by every routine of the horoscope: degree-based
// trigonometry, reduction to 0..360, splitting into degrees (or hours), minutes and
// seconds, and the one-based modulus used for sign, star and hour numbers.
//
// Every helper takes and returns 32-bit reals (float) and evaluates in double, so a
// result is rounded once, on return, as the program has always computed it. The degree
// factor is the program's own 0.017453292 (pi/180 to nine places), not the exact value.
// "Whole part" is truncation toward zero throughout.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/angles.h"
#include "horo/chart/deg_min.h"
#include "horo/core/avx2_clones.h"
#include "horo/core/fast_trig.h"

namespace horo {

// Radians per degree, as the program has always written it.
using suite::kHoroRadPerDeg;

// Truncation toward zero of a value evaluated in double.
inline double whole(double x) { return std::trunc(x); }

// Whole part as a 32-bit integer; values beyond the integer range (never reached by
// accepted data) saturate instead of overflowing, and NaN gives 0.
inline std::int32_t whole_i32(double x) {
    if (!(x == x)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (x <= lo) return std::numeric_limits<std::int32_t>::min();
    if (x >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(x);
}

// Whole part, minutes and seconds of a value in degrees or hours (DegMin: deg_min.h).
DegMin to_deg_min(float x);

std::int32_t mod_one_based(float x, std::int32_t n);

// norm360: reduces an angle in degrees to 0 <= result < 360:
// x - 360 * whole(x / 360), plus 360 when negative.
//   1. A tiny negative x (say -1e-6) gives 359.999999 in double, which rounds to exactly
//      360.0 as a 32-bit real; that would make star 28 and sign 13 and index past the
//      name tables. A rounded result of 360 is therefore brought to 0.
//   2. Inline, with the trigonometry below: the planets call them hundreds of times for
//      each person.
//   3. whole(x / 360) is taken as whole(x * (1 / 360)): for a 32-bit x the quotient is
//      either exactly a whole number (x a multiple of 360, where either way the result is
//      0 after note 1) or further from one than the product's rounding, so the two agree.
inline float norm360(float x) {
    constexpr double kPerTurn = 1.0 / 360.0;
    const double xd = x;
    const double q = xd * kPerTurn;
    // The whole part by a 32-bit conversion where it fits: it loses only the sign of a
    // zero whole part, and xd - 360 * (+-0) differs then only in the sign of a zero
    // result, which the addition below makes +0 either way.
    double r = std::fabs(q) < 0x1p31 ? xd - 360.0 * static_cast<std::int32_t>(q)
                                     : xd - 360.0 * whole(q);
    r += fast_trig::pick(r < 0, 360.0, 0.0);  // r is never -0, so adding 0 keeps it
    float out = static_cast<float>(r);
    if (out >= 360.0f) out = 0.0f;
    return out;
}

// Trigonometry in degrees: sind, cosd, tand take degrees; asind, acosd, atand, atan2d
// return degrees; the factor is the program's 0.017453292.
//   1. tand is sind / cosd, each rounded to a 32-bit real first, as the program did; at
//      exactly 90 degrees cosd is tiny (the factor is not exactly pi/180), never zero.
//   2. atan2d returns 0 <= result <= 360: 360 is added to a negative angle, and a tiny
//      negative angle can round to 360 (every caller reduces with norm360 afterwards).
//   3. asind and acosd of an argument outside -1..1 are NaN; callers keep their
//      arguments in range (sun_rise_set clamps its own).
//   4. The results are exactly those of the C library's sin, cos, atan and atan2 in
//      double, rounded to 32 bits. The planets need some 290 of them for each person, so
//      sine, cosine and arc tangent are first evaluated by the cheaper kernels of
//      fast_trig.h, which agree with the C library to a unit or two in the last place of
//      a double. Their value is used only when every double within 64 such units of it
//      rounds to the same 32-bit real, which then is the C library's result too;
//      otherwise (about once in four million) and for arguments the kernels decline
//      (zeros, huge values, a sine or cosine near a zero of the function), the C library
//      is called: about one call in a hundred thousand for the planets. Inline, so that
//      a sine and a cosine of one angle share one evaluation of the kernels.
namespace trig_detail {

// How far, in units of the last place of a double, the C library's value may lie from a
// kernel's for the kernel's value to be used (the two agree to a few units).
inline constexpr std::uint32_t kSettleUlps = 64;

// 1 / kHoroRadPerDeg. A kernel's arc tangent is turned into degrees with this product, not
// the library value's quotient: the two differ by a unit or two, far inside kSettleUlps.
inline constexpr double kDegPerRad = 1.0 / kHoroRadPerDeg;

// True when r, a double of 32-bit normal magnitude, is more than kSettleUlps units of its
// last place away from every midpoint between adjacent 32-bit reals: the 29 low bits of
// its mantissa, which rounding to 32 bits drops, are then not within kSettleUlps of half
// (binary 1 followed by 28 zeros). Everything that near r rounds to the same 32-bit real.
inline bool settled(double r) {
    const auto low = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(r)) & 0x1fffffffu;
    return low - (0x10000000u - kSettleUlps) > 2 * kSettleUlps;
}

}  // namespace trig_detail

inline float sind(float x_deg) {
    const double x = x_deg * kHoroRadPerDeg;
    const auto sc = fast_trig::sincos(x);
    if (sc.ok && std::fabs(sc.sin) >= std::fabs(x) * 0x1p-24 && trig_detail::settled(sc.sin))
        return static_cast<float>(sc.sin);
    return static_cast<float>(std::sin(x));
}

inline float cosd(float x_deg) {
    const double x = x_deg * kHoroRadPerDeg;
    const auto sc = fast_trig::sincos(x);
    if (sc.ok && std::fabs(sc.cos) >= std::fabs(x) * 0x1p-24 && trig_detail::settled(sc.cos))
        return static_cast<float>(sc.cos);
    return static_cast<float>(std::cos(x));
}

// sind and cosd of one angle from one evaluation of the kernels.
struct SinCosDeg {
    float sin, cos;
};

[[gnu::always_inline]] inline SinCosDeg sincosd(float x_deg) {
    const double x = x_deg * kHoroRadPerDeg;
    const auto sc = fast_trig::sincos(x);
    const double tiny = std::fabs(x) * 0x1p-24;
    const float s = sc.ok && std::fabs(sc.sin) >= tiny && trig_detail::settled(sc.sin)
                        ? static_cast<float>(sc.sin)
                        : static_cast<float>(std::sin(x));
    const float c = sc.ok && std::fabs(sc.cos) >= tiny && trig_detail::settled(sc.cos)
                        ? static_cast<float>(sc.cos)
                        : static_cast<float>(std::cos(x));
    return {s, c};
}

// tand from the sine and cosine of the angle.
inline float tand(SinCosDeg sc) { return static_cast<float>(static_cast<double>(sc.sin) / sc.cos); }

inline float tand(float x_deg) {
    const float s = sind(x_deg);
    const float c = cosd(x_deg);
    return static_cast<float>(static_cast<double>(s) / c);
}

inline float asind(float x) {
    return static_cast<float>(std::asin(static_cast<double>(x)) / kHoroRadPerDeg);
}

inline float acosd(float x) {
    return static_cast<float>(std::acos(static_cast<double>(x)) / kHoroRadPerDeg);
}

inline float atand(float x) {
    const double xd = x;
    double r;
    if (fast_trig::atan(xd, r)) {
        r *= trig_detail::kDegPerRad;
        if (trig_detail::settled(r)) return static_cast<float>(r);
    }
    return static_cast<float>(std::atan(xd) / kHoroRadPerDeg);
}

inline float atan2d(float y, float x) {
    const double yd = y;
    const double xd = x;
    double a;
    if (fast_trig::atan2(yd, xd, a)) {
        a *= trig_detail::kDegPerRad;
        a += fast_trig::pick(a < 0, 360.0, 0.0);  // a is not 0
        if (trig_detail::settled(a)) return static_cast<float>(a);
    }
    a = std::atan2(yd, xd) / kHoroRadPerDeg;
    if (a < 0) a += 360.0;
    return static_cast<float>(a);
}

// ---- Several arguments at once --------------------------------------------------------
//
// The helpers below give, for two or four arguments, exactly the results of the helpers
// above, from one evaluation of the kernels over the lanes; when a lane's kernel value is
// not vouched for, every lane is computed by the helper above. The four-lane forms are
// fast only inlined into code compiled for AVX2 too (HORO_AVX2_CLONES); elsewhere they
// take their arguments in pairs (wide_vectors()).
namespace trig_detail {

using fast_trig::Doubles;
using fast_trig::Masks;

// The 2N 32-bit words of N doubles (the low word of lane l is word 2l), and N floats.
template <int N>
struct WordLanes {
    typedef std::int32_t Words __attribute__((vector_size(8 * N)));
    typedef float Floats __attribute__((vector_size(4 * N)));
};
template <int N>
using Words = typename WordLanes<N>::Words;
template <int N>
using Floats = typename WordLanes<N>::Floats;

// The doubles of a[0..N-1] (each conversion exact), as one vector conversion.
template <int N>
[[gnu::always_inline]] inline void widen(const float* a, Doubles<N>& out) {
    Floats<N> f;
    std::memcpy(&f, a, sizeof f);
    out = __builtin_convertvector(f, Doubles<N>);
}

// good &= settled() of each lane, in its low word: the low 29 bits less 2^28 - kSettleUlps
// are negative or above 2 kSettleUlps. (Vectors by reference, as in fast_trig.h.)
template <int N>
[[gnu::always_inline]] inline void and_settled(const Doubles<N>& r, Words<N>& good) {
    constexpr std::int32_t kLow = 0x1fffffff;
    constexpr std::int32_t kBase = 0x10000000 - std::int32_t{kSettleUlps};
    constexpr std::int32_t kSpan = 2 * std::int32_t{kSettleUlps};
    const Words<N> d = ((Words<N>)r & kLow) - kBase;
    good &= (d < 0) | (d > kSpan);
}

// Whether the low word of every lane of `good` is set.
template <int N>
[[gnu::always_inline]] inline bool every_lane(const Words<N>& good) {
    std::int32_t all = good[0];
    for (int l = 1; l < N; ++l) all &= good[2 * l];
    return all != 0;
}

// sincosd (or, without kCos, sind into out[l].sin) of deg[0..N-1]; false, with nothing
// written, when the kernels do not vouch for every lane.
template <int N, bool kCos>
[[gnu::always_inline]] inline bool sincosd_lanes(const float* deg, SinCosDeg* out) {
    Doubles<N> x;
    widen<N>(deg, x);
    x *= kHoroRadPerDeg;
    fast_trig::SinCosLanes<N> sc;
    fast_trig::sincos_lanes<N>(x, sc);
    const Doubles<N> tiny = (Doubles<N>)((Masks<N>)x & fast_trig::kAbs) * 0x1p-24;
    Masks<N> ok = sc.ok & ((Doubles<N>)((Masks<N>)sc.sin & fast_trig::kAbs) >= tiny);
    if (kCos) ok &= (Doubles<N>)((Masks<N>)sc.cos & fast_trig::kAbs) >= tiny;
    Words<N> good = (Words<N>)ok;
    and_settled<N>(sc.sin, good);
    if (kCos) and_settled<N>(sc.cos, good);
    if (!every_lane<N>(good)) return false;
    const Floats<N> fs = __builtin_convertvector(sc.sin, Floats<N>);
    const Floats<N> fc = __builtin_convertvector(sc.cos, Floats<N>);
    for (int l = 0; l < N; ++l) out[l] = {fs[l], kCos ? fc[l] : 0.0f};
    return true;
}

// atand of a[0..N-1]; false, with nothing written, unless every lane is vouched for.
template <int N>
[[gnu::always_inline]] inline bool atand_lanes(const float* a, float* out) {
    Doubles<N> x;
    widen<N>(a, x);
    Masks<N> ok;
    Doubles<N> r;
    fast_trig::atan_lanes<N>(x, ok, r);
    r *= kDegPerRad;
    Words<N> good = (Words<N>)ok;
    and_settled<N>(r, good);
    if (!every_lane<N>(good)) return false;
    for (int l = 0; l < N; ++l) out[l] = static_cast<float>(r[l]);
    return true;
}

// atan2d of y[l], x[l], l < N; false, with nothing written, unless every lane is vouched
// for.
template <int N>
[[gnu::always_inline]] inline bool atan2d_lanes(const float* y_in, const float* x_in, float* out) {
    Doubles<N> y, x;
    widen<N>(y_in, y);
    widen<N>(x_in, x);
    Masks<N> ok;
    Doubles<N> r;
    fast_trig::atan2_lanes<N>(y, x, ok, r);
    Doubles<N> deg = r * kDegPerRad;
    deg += (Doubles<N>)((Masks<N>)(deg < 0) & std::bit_cast<std::int64_t>(360.0));
    Words<N> good = (Words<N>)ok;
    and_settled<N>(deg, good);
    if (!every_lane<N>(good)) return false;
    for (int l = 0; l < N; ++l) out[l] = static_cast<float>(deg[l]);
    return true;
}

}  // namespace trig_detail

// sincosd of two angles together.
struct SinCosDeg2 {
    SinCosDeg a, b;
};

[[gnu::always_inline]] inline SinCosDeg2 sincosd2(float a_deg, float b_deg) {
    const float deg[2] = {a_deg, b_deg};
    SinCosDeg out[2];
    if (trig_detail::sincosd_lanes<2, true>(deg, out)) return {out[0], out[1]};
    return {sincosd(a_deg), sincosd(b_deg)};
}

// sincosd of four angles together, into out[0..3].
[[gnu::always_inline]] inline void sincosd4(const float (&deg)[4], SinCosDeg (&out)[4]) {
    if (!wide_vectors()) {
        const SinCosDeg2 lo = sincosd2(deg[0], deg[1]);
        const SinCosDeg2 hi = sincosd2(deg[2], deg[3]);
        out[0] = lo.a;
        out[1] = lo.b;
        out[2] = hi.a;
        out[3] = hi.b;
        return;
    }
    if (trig_detail::sincosd_lanes<4, true>(deg, out)) return;
    for (int l = 0; l < 4; ++l) out[l] = sincosd(deg[l]);
}

// sind of two angles together.
struct Sin2 {
    float a, b;
};

[[gnu::always_inline]] inline Sin2 sind2(float a_deg, float b_deg) {
    const float deg[2] = {a_deg, b_deg};
    SinCosDeg out[2];
    if (trig_detail::sincosd_lanes<2, false>(deg, out)) return {out[0].sin, out[1].sin};
    return {sind(a_deg), sind(b_deg)};
}

// atand and atan2d of two arguments together.
struct Float2Pair {
    float a, b;
};

[[gnu::always_inline]] inline Float2Pair atand2(float a, float b) {
    const float in[2] = {a, b};
    float out[2];
    if (trig_detail::atand_lanes<2>(in, out)) return {out[0], out[1]};
    return {atand(a), atand(b)};
}

[[gnu::always_inline]] inline Float2Pair atan2d2(float y_a, float x_a, float y_b, float x_b) {
    const float y[2] = {y_a, y_b}, x[2] = {x_a, x_b};
    float out[2];
    if (trig_detail::atan2d_lanes<2>(y, x, out)) return {out[0], out[1]};
    return {atan2d(y_a, x_a), atan2d(y_b, x_b)};
}

// atand and atan2d of four arguments together, into out[0..3].
[[gnu::always_inline]] inline void atand4(const float (&a)[4], float (&out)[4]) {
    if (wide_vectors()) {
        if (trig_detail::atand_lanes<4>(a, out)) return;
        for (int l = 0; l < 4; ++l) out[l] = atand(a[l]);
        return;
    }
    const Float2Pair lo = atand2(a[0], a[1]);
    const Float2Pair hi = atand2(a[2], a[3]);
    out[0] = lo.a;
    out[1] = lo.b;
    out[2] = hi.a;
    out[3] = hi.b;
}

[[gnu::always_inline]] inline void atan2d4(const float (&y)[4], const float (&x)[4],
                                           float (&out)[4]) {
    if (wide_vectors()) {
        if (trig_detail::atan2d_lanes<4>(y, x, out)) return;
        for (int l = 0; l < 4; ++l) out[l] = atan2d(y[l], x[l]);
        return;
    }
    const Float2Pair lo = atan2d2(y[0], x[0], y[1], x[1]);
    const Float2Pair hi = atan2d2(y[2], x[2], y[3], x[3]);
    out[0] = lo.a;
    out[1] = lo.b;
    out[2] = hi.a;
    out[3] = hi.b;
}

}  // namespace horo
