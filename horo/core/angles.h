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
#include <limits>

#include "horo/chart/deg_min.h"
#include "horo/core/fast_trig.h"

// The hottest stages are compiled twice on x86-64 Linux, for the baseline and for
// processors with AVX2, and the loader picks one (an ifunc). AVX2 brings no fused
// multiply-add and the numeric code is built without contraction, so both versions do
// the same IEEE operations. -DHORO_NO_AVX2_CLONES builds the baseline version alone (to
// compare the two).
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(HORO_NO_AVX2_CLONES)
#define HORO_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#define HORO_AVX2_DISPATCH 1
#else
#define HORO_AVX2_CLONES
#define HORO_AVX2_DISPATCH 0
#endif

namespace horo {

// Whether 256-bit vectors are one instruction here: the four-at-a-time helpers otherwise
// take their arguments in pairs (a compiler splits a 256-bit vector badly without AVX).
// The answer never changes during a run, so the branch on it is always predicted. The
// helpers are fast only inlined into code compiled for AVX2 too (HORO_AVX2_CLONES);
// elsewhere they give the same results, slowly.
inline bool wide_vectors() {
#if HORO_AVX2_DISPATCH
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// Radians per degree, as the program has always written it.
inline constexpr double kRadPerDeg = 0.017453292;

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

// 1 / kRadPerDeg. A kernel's arc tangent is turned into degrees with this product, not
// the library value's quotient: the two differ by a unit or two, far inside kSettleUlps.
inline constexpr double kDegPerRad = 1.0 / kRadPerDeg;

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
    const double x = x_deg * kRadPerDeg;
    const auto sc = fast_trig::sincos(x);
    if (sc.ok && std::fabs(sc.sin) >= std::fabs(x) * 0x1p-24 && trig_detail::settled(sc.sin))
        return static_cast<float>(sc.sin);
    return static_cast<float>(std::sin(x));
}

inline float cosd(float x_deg) {
    const double x = x_deg * kRadPerDeg;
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
    const double x = x_deg * kRadPerDeg;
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

// sincosd of two angles together (the vector form of the kernels); each result is
// exactly sincosd's.
struct SinCosDeg2 {
    SinCosDeg a, b;
};

[[gnu::always_inline]] inline SinCosDeg2 sincosd2(float a_deg, float b_deg) {
    using fast_trig::Double2;
    using fast_trig::Mask2;
    const Double2 x = {a_deg * kRadPerDeg, b_deg * kRadPerDeg};
    const auto sc = fast_trig::sincos2(x);
    constexpr std::int64_t kAbs = 0x7fffffffffffffff;
    const Double2 tiny = (Double2)((Mask2)x & kAbs) * 0x1p-24;
    // settled on both halves: the low 29 bits of each (32-bit words 0 and 2 of the vector)
    // less 2^28 - kSettleUlps is negative or above 2 kSettleUlps.
    using Int4 = std::int32_t __attribute__((vector_size(16)));
    constexpr std::int32_t kLow = 0x1fffffff;
    constexpr std::int32_t kBase = 0x10000000 - std::int32_t{trig_detail::kSettleUlps};
    constexpr std::int32_t kSpan = 2 * std::int32_t{trig_detail::kSettleUlps};
    const Int4 ds = ((Int4)sc.sin & kLow) - kBase;
    const Int4 dc = ((Int4)sc.cos & kLow) - kBase;
    const Int4 good = (Int4)(sc.ok & ((Double2)((Mask2)sc.sin & kAbs) >= tiny) &
                             ((Double2)((Mask2)sc.cos & kAbs) >= tiny)) &
                      ((ds < 0) | (ds > kSpan)) & ((dc < 0) | (dc > kSpan));
    if (good[0] & good[2]) {
        using Float2 = float __attribute__((vector_size(8)));
        const Float2 fs = __builtin_convertvector(sc.sin, Float2);
        const Float2 fc = __builtin_convertvector(sc.cos, Float2);
        return {{fs[0], fc[0]}, {fs[1], fc[1]}};
    }
    return {sincosd(a_deg), sincosd(b_deg)};
}

// sincosd of four angles together, into out[0..3]; each result is exactly sincosd's.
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
    using fast_trig::Double4;
    using fast_trig::Mask4;
    using Int8 = std::int32_t __attribute__((vector_size(32)));
    const Double4 x = {deg[0] * kRadPerDeg, deg[1] * kRadPerDeg, deg[2] * kRadPerDeg,
                       deg[3] * kRadPerDeg};
    const auto sc = fast_trig::sincos4(x);
    constexpr std::int64_t kAbs = 0x7fffffffffffffff;
    const Double4 tiny = (Double4)((Mask4)x & kAbs) * 0x1p-24;
    constexpr std::int32_t kLow = 0x1fffffff;
    constexpr std::int32_t kBase = 0x10000000 - std::int32_t{trig_detail::kSettleUlps};
    constexpr std::int32_t kSpan = 2 * std::int32_t{trig_detail::kSettleUlps};
    const Int8 ds = ((Int8)sc.sin & kLow) - kBase;
    const Int8 dc = ((Int8)sc.cos & kLow) - kBase;
    const Int8 good = (Int8)(sc.ok & ((Double4)((Mask4)sc.sin & kAbs) >= tiny) &
                             ((Double4)((Mask4)sc.cos & kAbs) >= tiny)) &
                      ((ds < 0) | (ds > kSpan)) & ((dc < 0) | (dc > kSpan));
    if (good[0] & good[2] & good[4] & good[6]) {
        using Float4 = float __attribute__((vector_size(16)));
        const Float4 fs = __builtin_convertvector(sc.sin, Float4);
        const Float4 fc = __builtin_convertvector(sc.cos, Float4);
        for (int l = 0; l < 4; ++l) out[l] = {fs[l], fc[l]};
        return;
    }
    for (int l = 0; l < 4; ++l) out[l] = sincosd(deg[l]);
}

// sind of two angles together; each result is exactly sind's.
struct Sin2 {
    float a, b;
};

[[gnu::always_inline]] inline Sin2 sind2(float a_deg, float b_deg) {
    using fast_trig::Double2;
    using fast_trig::Mask2;
    using Int4 = std::int32_t __attribute__((vector_size(16)));
    const Double2 x = {a_deg * kRadPerDeg, b_deg * kRadPerDeg};
    const auto sc = fast_trig::sincos2(x);
    constexpr std::int64_t kAbs = 0x7fffffffffffffff;
    const Double2 tiny = (Double2)((Mask2)x & kAbs) * 0x1p-24;
    constexpr std::int32_t kLow = 0x1fffffff;
    constexpr std::int32_t kBase = 0x10000000 - std::int32_t{trig_detail::kSettleUlps};
    constexpr std::int32_t kSpan = 2 * std::int32_t{trig_detail::kSettleUlps};
    const Int4 ds = ((Int4)sc.sin & kLow) - kBase;
    const Int4 good =
        (Int4)(sc.ok & ((Double2)((Mask2)sc.sin & kAbs) >= tiny)) & ((ds < 0) | (ds > kSpan));
    if (good[0] & good[2]) {
        using Float2 = float __attribute__((vector_size(8)));
        const Float2 fs = __builtin_convertvector(sc.sin, Float2);
        return {fs[0], fs[1]};
    }
    return {sind(a_deg), sind(b_deg)};
}

// tand from the sine and cosine of the angle.
inline float tand(SinCosDeg sc) { return static_cast<float>(static_cast<double>(sc.sin) / sc.cos); }

inline float tand(float x_deg) {
    const float s = sind(x_deg);
    const float c = cosd(x_deg);
    return static_cast<float>(static_cast<double>(s) / c);
}

inline float asind(float x) {
    return static_cast<float>(std::asin(static_cast<double>(x)) / kRadPerDeg);
}

inline float acosd(float x) {
    return static_cast<float>(std::acos(static_cast<double>(x)) / kRadPerDeg);
}

inline float atand(float x) {
    const double xd = x;
    double r;
    if (fast_trig::atan(xd, r)) {
        r *= trig_detail::kDegPerRad;
        if (trig_detail::settled(r)) return static_cast<float>(r);
    }
    return static_cast<float>(std::atan(xd) / kRadPerDeg);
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
    a = std::atan2(yd, xd) / kRadPerDeg;
    if (a < 0) a += 360.0;
    return static_cast<float>(a);
}

namespace trig_detail {

// settled on both halves: the low 29 bits of each (32-bit words 0 and 2 of the vector)
// less 2^28 - kSettleUlps are negative or above 2 kSettleUlps.
using Int4 = std::int32_t __attribute__((vector_size(16)));
[[gnu::always_inline]] inline Int4 settled_halves(fast_trig::Double2 r) {
    constexpr std::int32_t kLow = 0x1fffffff;
    constexpr std::int32_t kBase = 0x10000000 - std::int32_t{kSettleUlps};
    constexpr std::int32_t kSpan = 2 * std::int32_t{kSettleUlps};
    const Int4 d = ((Int4)r & kLow) - kBase;
    return (d < 0) | (d > kSpan);
}

}  // namespace trig_detail

// atand and atan2d of two arguments together (the vector form of the kernels); each
// result is exactly that of atand or atan2d.
struct Float2Pair {
    float a, b;
};

[[gnu::always_inline]] inline Float2Pair atand2(float a, float b) {
    using fast_trig::Double2;
    using fast_trig::Mask2;
    const Double2 x = {a, b};
    Mask2 ok;
    const Double2 r = fast_trig::atan2_halves(x, ok) * trig_detail::kDegPerRad;
    const trig_detail::Int4 good = (trig_detail::Int4)ok & trig_detail::settled_halves(r);
    if (good[0] & good[2]) return {static_cast<float>(r[0]), static_cast<float>(r[1])};
    return {atand(a), atand(b)};
}

[[gnu::always_inline]] inline Float2Pair atan2d2(float y_a, float x_a, float y_b, float x_b) {
    using fast_trig::Double2;
    using fast_trig::Mask2;
    constexpr double kPi = 3.1415926535897931160e+00;
    constexpr double kPiLo = 1.2246467991473531772e-16;
    constexpr std::int64_t kAbs = 0x7fffffffffffffff;
    const Double2 y = {y_a, y_b};
    const Double2 x = {x_a, x_b};
    const Double2 q = (Double2)((Mask2)(y / x) & kAbs);
    Mask2 ok;
    const Double2 z = fast_trig::atan2_halves(q, ok);
    const Double2 alt = kPi - (z - kPiLo);
    const Mask2 right = x > 0;
    const Double2 r = (Double2)(((Mask2)z & right) | ((Mask2)alt & ~right));
    Double2 deg = (Double2)((Mask2)r | ((Mask2)y & ~kAbs)) * trig_detail::kDegPerRad;
    deg += (Double2)((Mask2)(deg < 0) & std::bit_cast<std::int64_t>(360.0));
    const trig_detail::Int4 good =
        (trig_detail::Int4)(ok & (q < 0x1p60)) & trig_detail::settled_halves(deg);
    if (good[0] & good[2]) return {static_cast<float>(deg[0]), static_cast<float>(deg[1])};
    return {atan2d(y_a, x_a), atan2d(y_b, x_b)};
}

namespace trig_detail {

// settled on four lanes (32-bit words 0, 2, 4 and 6 of the result).
using Int8 = std::int32_t __attribute__((vector_size(32)));
[[gnu::always_inline]] inline void settled_lanes(const fast_trig::Double4& r, Int8& good) {
    constexpr std::int32_t kLow = 0x1fffffff;
    constexpr std::int32_t kBase = 0x10000000 - std::int32_t{kSettleUlps};
    constexpr std::int32_t kSpan = 2 * std::int32_t{kSettleUlps};
    const Int8 d = ((Int8)r & kLow) - kBase;
    good = (d < 0) | (d > kSpan);
}

}  // namespace trig_detail

// atand and atan2d of four arguments together, into out[0..3]; each result is exactly
// that of atand or atan2d. Without wide vectors, in pairs.
[[gnu::always_inline]] inline void atand4(const float (&a)[4], float (&out)[4]) {
    if (wide_vectors()) {
        using fast_trig::Double4;
        using fast_trig::Mask4;
        const Double4 x = {a[0], a[1], a[2], a[3]};
        Mask4 ok;
        Double4 r;
        fast_trig::atan4_lanes(x, ok, r);
        r *= trig_detail::kDegPerRad;
        trig_detail::Int8 good;
        trig_detail::settled_lanes(r, good);
        good &= (trig_detail::Int8)ok;
        if (good[0] & good[2] & good[4] & good[6]) {
            for (int l = 0; l < 4; ++l) out[l] = static_cast<float>(r[l]);
            return;
        }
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

[[gnu::always_inline]] inline void atan2d4(const float (&y_in)[4], const float (&x_in)[4],
                                           float (&out)[4]) {
    if (wide_vectors()) {
        using fast_trig::Double4;
        using fast_trig::Mask4;
        constexpr double kPi = 3.1415926535897931160e+00;
        constexpr double kPiLo = 1.2246467991473531772e-16;
        constexpr std::int64_t kAbs = 0x7fffffffffffffff;
        const Double4 y = {y_in[0], y_in[1], y_in[2], y_in[3]};
        const Double4 x = {x_in[0], x_in[1], x_in[2], x_in[3]};
        const Double4 q = (Double4)((Mask4)(y / x) & kAbs);
        Mask4 ok;
        Double4 z;
        fast_trig::atan4_lanes(q, ok, z);
        const Double4 alt = kPi - (z - kPiLo);
        const Mask4 right = x > 0;
        const Double4 r = (Double4)(((Mask4)z & right) | ((Mask4)alt & ~right));
        Double4 deg = (Double4)((Mask4)r | ((Mask4)y & ~kAbs)) * trig_detail::kDegPerRad;
        deg += (Double4)((Mask4)(deg < 0) & std::bit_cast<std::int64_t>(360.0));
        trig_detail::Int8 good;
        trig_detail::settled_lanes(deg, good);
        good &= (trig_detail::Int8)(ok & (q < 0x1p60));
        if (good[0] & good[2] & good[4] & good[6]) {
            for (int l = 0; l < 4; ++l) out[l] = static_cast<float>(deg[l]);
            return;
        }
        for (int l = 0; l < 4; ++l) out[l] = atan2d(y_in[l], x_in[l]);
        return;
    }
    const Float2Pair lo = atan2d2(y_in[0], x_in[0], y_in[1], x_in[1]);
    const Float2Pair hi = atan2d2(y_in[2], x_in[2], y_in[3], x_in[3]);
    out[0] = lo.a;
    out[1] = lo.b;
    out[2] = hi.a;
    out[3] = hi.b;
}

}  // namespace horo
