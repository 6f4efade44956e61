// Ascendant, midheaven and Gulika.
#include <gtest/gtest.h>

#include "horo/core/angles.h"
#include "horo/core/core.h"
#include "tests/tolerances.h"

namespace horo {
namespace {

TEST(AscendantOf, CardinalCases) {
    // Sidereal time 0 at the equator: atan2d(1, -0) = 90, the first point of Cancer rises.
    EXPECT_NEAR(ascendant_of(0.0f, 23.45f, 0.0f), 90.0, tol::core::kAngleDeg);
    // At the equator the ascendant is 90 degrees ahead of the midheaven's right ascension
    // only at the cardinal points: 6 h gives 180, 12 h 270, 18 h 0.
    EXPECT_NEAR(ascendant_of(6.0f, 23.45f, 0.0f), 180.0, tol::core::kAngleDeg);
    EXPECT_NEAR(ascendant_of(12.0f, 23.45f, 0.0f), 270.0, tol::core::kAngleDeg);
    EXPECT_NEAR(norm360(ascendant_of(18.0f, 23.45f, 0.0f) + 180) - 180, 0.0, tol::core::kAngleDeg);
    // At latitude 13 N, sidereal time 0: tan A = 1 / -(tan 13 sin e), in the second quadrant.
    EXPECT_NEAR(ascendant_of(0.0f, 23.45f, 13.0f), 95.249, tol::core::kAscendantWorkedDeg);
    // Any sidereal time, also negative or beyond 24 h, gives 0..360.
    for (float t : {-30.0f, -0.001f, 23.999f, 24.0f, 47.5f}) {
        const float a = ascendant_of(t, 23.45f, 40.0f);
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
}

TEST(MidheavenOf, QuadrantCorrection) {
    struct Case {
        float sidereal_time, want;
    };
    const Case cases[] = {
        {6.0f, 90.0f},         // R = 90: tan R huge, 90 or 270, brought to 90
        {6.0001f, 90.0f},      // R just above 90: about 270 first, +180, reduced
        {5.9999f, 90.0f},
        {0.0f, 0.0f},
        {12.0f, 180.0f},
        {18.0f, 270.0f},
        {3.0f, 47.47f},        // R = 45: atan(1 / cos e)
        {13.3333f, 201.64f},   // R = 200
        {23.3333f, 349.12f},   // R = 350
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sidereal_time);
        const float m = midheaven_of(c.sidereal_time, 23.45f, 0.0f);
        EXPECT_NEAR(norm360(m - c.want + 180) - 180, 0.0, tol::core::kQuotedTwoDecimalsDeg);
    }
    // The ayanamsa is subtracted and the result reduced.
    EXPECT_NEAR(midheaven_of(0.0f, 23.45f, 23.0f), 337.0, tol::core::kAngleDeg);
}

TEST(GulikaOf, WeekdayTableDayAndNight) {
    const float rise = 6.0f, set = 18.0f, st = 10.0f, eps = 23.45f, lat = 13.0f;
    struct Case {
        const char* what;
        float birth_time;
        std::int32_t weekday;
        float gulika_time;  // hours of the clock, from the table
    };
    const Case cases[] = {
        {"Sunday by day: 26 nazhi after sunrise", 9.0f, 1, 6.0f + 26 / 2.5f},
        {"Wednesday by night: 26 nazhi after sunset", 20.0f, 4, 18.0f + 26 / 2.5f},
        {"Saturday by day", 9.0f, 7, 6.0f + 2 / 2.5f},
        {"Monday by night, before sunrise", 3.0f, 2, 18.0f + 6 / 2.5f},
        {"exactly at sunrise is by day (Tuesday)", 6.0f, 3, 6.0f + 18 / 2.5f},
        {"exactly at sunset is by day (Friday)", 18.0f, 6, 6.0f + 6 / 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float s = static_cast<float>((c.gulika_time - c.birth_time) * 1.0027379 + st);
        EXPECT_NEAR(gulika_of(c.birth_time, rise, set, c.weekday, st, eps, lat),
                    ascendant_of(s, eps, lat), tol::core::kAngleDeg);
    }
}

}  // namespace
}  // namespace horo
