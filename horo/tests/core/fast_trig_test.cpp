// The kernels of fast_trig.h against the C library over dense ranges (largest difference in
// units of the last place of a double), and the degree helpers of angles.h, which must give
// exactly the C library's 32-bit results, on dense sets of 32-bit arguments and on the
// arguments the kernels decline.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "horo/core/angles.h"
#include "horo/core/fast_trig.h"

namespace horo {
namespace {

// The kernels must stay this close to the C library, which is within about half a unit of
// the true value. The sine and cosine reach 2 units (two in a million arguments) for
// results between 2^-6 and 2^-5, made almost wholly of the correction to the first table
// step sin(pi/64), whose three roundings then add up. angles.h relies on far less:
// trig_detail::kSettleUlps.
constexpr double kMaxKernelUlps = 2.5;
static_assert(kMaxKernelUlps * 8 < trig_detail::kSettleUlps);

double ulps_apart(double got, double want) {
    if (got == want) return 0.0;
    const double a = std::fabs(want);
    const double ulp = std::nextafter(a, std::numeric_limits<double>::infinity()) - a;
    return std::fabs(got - want) / ulp;
}

// x = lo + (hi - lo) * k / n, k = 0..n, with an irrational-looking stride so that the
// points do not sit on the table's grid.
template <class F>
void sweep(double lo, double hi, long n, F&& f) {
    for (long k = 0; k <= n; ++k) f(lo + (hi - lo) * (static_cast<double>(k) / n));
}

TEST(FastTrig, SineAndCosineCloseToTheLibrary) {
    struct Range {
        double lo, hi;
        long n;
    };
    const Range ranges[] = {
        {-7.0, 7.0, 1000003},          // a turn each way, densely
        {-0.05, 0.05, 200003},         // first table steps, small results
        {1e-9, 1e-6, 20011},           // tiny arguments
        {-200.0, 200.0, 400009},       // the planets' unreduced mean anomalies
        {-25000.0, 25000.0, 200003},   // towards the kernels' limit
    };
    double worst_sin = 0, worst_cos = 0;
    for (const Range& r : ranges) {
        sweep(r.lo, r.hi, r.n, [&](double x) {
            const auto sc = fast_trig::sincos(x);
            if (!sc.ok) return;
            worst_sin = std::max(worst_sin, ulps_apart(sc.sin, std::sin(x)));
            worst_cos = std::max(worst_cos, ulps_apart(sc.cos, std::cos(x)));
        });
    }
    std::printf("largest difference from the C library: sin %.3f, cos %.3f units\n", worst_sin,
                worst_cos);
    EXPECT_LE(worst_sin, kMaxKernelUlps);
    EXPECT_LE(worst_cos, kMaxKernelUlps);
}

TEST(FastTrig, ArcTangentsCloseToTheLibrary) {
    double worst_atan = 0, worst_atan2 = 0;
    // atan over 2^-29 .. 2^66 on a logarithmic grid, both signs.
    sweep(-29.0, 65.9, 1000003, [&](double e) {
        for (const double x : {std::exp2(e), -std::exp2(e)}) {
            double r;
            ASSERT_TRUE(fast_trig::atan(x, r)) << x;
            worst_atan = std::max(worst_atan, ulps_apart(r, std::atan(x)));
        }
    });
    // atan2 round the circle and over radii.
    sweep(0.0, 6.283185307179586, 400009, [&](double t) {
        for (const double radius : {1.0, 3.7e-3, 250.0}) {
            const double y = radius * std::sin(t), x = radius * std::cos(t);
            double r;
            if (!fast_trig::atan2(y, x, r)) continue;
            worst_atan2 = std::max(worst_atan2, ulps_apart(r, std::atan2(y, x)));
        }
    });
    std::printf("largest difference from the C library: atan %.3f, atan2 %.3f units\n",
                worst_atan, worst_atan2);
    EXPECT_LE(worst_atan, kMaxKernelUlps);
    EXPECT_LE(worst_atan2, kMaxKernelUlps);
}

// The helpers as the program always computed them, through the C library.
float library_sind(float x) { return static_cast<float>(std::sin(x * kHoroRadPerDeg)); }
float library_cosd(float x) { return static_cast<float>(std::cos(x * kHoroRadPerDeg)); }
float library_atand(float x) {
    return static_cast<float>(std::atan(static_cast<double>(x)) / kHoroRadPerDeg);
}
float library_atan2d(float y, float x) {
    double a = std::atan2(static_cast<double>(y), static_cast<double>(x)) / kHoroRadPerDeg;
    if (a < 0) a += 360.0;
    return static_cast<float>(a);
}

std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST(DegreeTrig, SameBitsAsTheLibraryOnDenseArguments) {
    long mismatches = 0;
    auto check = [&mismatches](const char* what, float x, float got, float want) {
        if (bits(got) == bits(want) || (got != got && want != want)) return;
        if (++mismatches <= 10) ADD_FAILURE() << what << "(" << x << "): " << got << " != " << want;
    };
    // Every 977th 32-bit value of magnitude up to 720 degrees, both signs, and a coarser
    // sweep of larger angles.
    for (std::uint32_t u = 0; u <= bits(720.0f); u += 977) {
        for (const float x : {std::bit_cast<float>(u), -std::bit_cast<float>(u)}) {
            check("sind", x, sind(x), library_sind(x));
            check("cosd", x, cosd(x), library_cosd(x));
            check("atand", x, atand(x), library_atand(x));
        }
    }
    sweep(-2e6, 2e6, 400009, [&](double xd) {
        const float x = static_cast<float>(xd);
        check("sind", x, sind(x), library_sind(x));
        check("cosd", x, cosd(x), library_cosd(x));
        check("atand", x, atand(x), library_atand(x));
    });
    sweep(0.0, 6.283185307179586, 200003, [&](double t) {
        const float y = static_cast<float>(37.5 * std::sin(t));
        const float x = static_cast<float>(37.5 * std::cos(t));
        check("atan2d", y, atan2d(y, x), library_atan2d(y, x));
    });
    EXPECT_EQ(mismatches, 0);
}

TEST(DegreeTrig, DeclinedArgumentsGoToTheLibrary) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const float args[] = {0.0f,  -0.0f, 1e-40f, -1e-40f, 1e-12f, 90.0f, 180.0f, -180.0f, 270.0f,
                          360.0f, 1e7f,  -1e9f,  3e38f,   inf,    -inf,  nan};
    for (const float x : args) {
        SCOPED_TRACE(x);
        EXPECT_EQ(bits(sind(x)) == bits(library_sind(x)) || std::isnan(x), true);
        EXPECT_EQ(bits(cosd(x)) == bits(library_cosd(x)) || std::isnan(x), true);
        EXPECT_EQ(bits(atand(x)) == bits(library_atand(x)) || std::isnan(x), true);
        for (const float y : {0.0f, -0.0f, 1.0f, -1e-30f, 1e30f}) {
            SCOPED_TRACE(y);
            EXPECT_EQ(bits(atan2d(y, x)) == bits(library_atan2d(y, x)) || std::isnan(x), true);
            EXPECT_EQ(bits(atan2d(x, y)) == bits(library_atan2d(x, y)) || std::isnan(x), true);
        }
    }
}

TEST(DegreeTrig, TwoAtATimeSameBitsAsTheLibrary) {
    // The vector forms against the library, on pairs (and fours) of a dense sweep and on
    // pairs that put a declined argument beside an ordinary one (each lane must fall back
    // alone).
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> args;
    for (const float declined : {0.0f, -0.0f, 1e-40f, 1e-12f, 90.0f, 180.0f, 270.0f, 1e7f,
                                 3e38f, -3e38f, inf, -inf, nan}) {
        args.push_back(47.3f);
        args.push_back(declined);
    }
    sweep(-800.0, 800.0, 100003, [&](double x) { args.push_back(static_cast<float>(x)); });
    long mismatches = 0;
    auto check = [&mismatches](const char* what, float a, float b, float got, float want) {
        if (bits(got) == bits(want) || (got != got && want != want)) return;
        if (++mismatches <= 10)
            ADD_FAILURE() << what << "(" << a << ", " << b << "): " << got << " != " << want;
    };
    for (std::size_t k = 0; k + 1 < args.size(); ++k) {
        const float a = args[k], b = args[k + 1];
        const SinCosDeg2 sc = sincosd2(a, b);
        check("sincosd2 sin a", a, b, sc.a.sin, library_sind(a));
        check("sincosd2 cos a", a, b, sc.a.cos, library_cosd(a));
        check("sincosd2 sin b", a, b, sc.b.sin, library_sind(b));
        check("sincosd2 cos b", a, b, sc.b.cos, library_cosd(b));
        const Sin2 s = sind2(a, b);
        check("sind2 a", a, b, s.a, library_sind(a));
        check("sind2 b", a, b, s.b, library_sind(b));
        const Float2Pair t = atand2(a, b);
        check("atand2 a", a, b, t.a, library_atand(a));
        check("atand2 b", a, b, t.b, library_atand(b));
        const float c = k + 2 < args.size() ? args[k + 2] : 1.0f;
        const Float2Pair q = atan2d2(a, b, c, a);
        check("atan2d2 a", a, b, q.a, library_atan2d(a, b));
        check("atan2d2 b", c, a, q.b, library_atan2d(c, a));
        if (k + 3 < args.size()) {
            const float four[4] = {a, b, args[k + 2], args[k + 3]};
            SinCosDeg out[4];
            sincosd4(four, out);
            float at[4], at2[4];
            atand4(four, at);
            const float xs[4] = {args[k + 3], c, a, b};
            atan2d4(four, xs, at2);
            for (int l = 0; l < 4; ++l) {
                check("sincosd4 sin", four[l], a, out[l].sin, library_sind(four[l]));
                check("sincosd4 cos", four[l], a, out[l].cos, library_cosd(four[l]));
                check("atand4", four[l], a, at[l], library_atand(four[l]));
                check("atan2d4", four[l], xs[l], at2[l], library_atan2d(four[l], xs[l]));
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace horo
