// The positions stay within the bounds of the swetest comparison over the whole span of
// years that --years may reach (kAccurateYears), century by century: the bodies of 200
// births and the ascendant and midheaven of 20 in each (horo_accuracy_table measures the
// same way with many more, and found the span; see horo/ACCURACY.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "horo/input/year_span.h"
#include "horo/tests/core/accuracy_sample.h"
#include "horo/tests/core/swetest_reference.h"

namespace horo::accuracy {
namespace {

TEST(AccuracyOverTheAllowedYears, EveryCenturyWithinTheBounds) {
    if (!swetest::available()) GTEST_SKIP() << "swetest not on PATH (scripts/setup.sh installs it)";
    const input::YearSpan span = input::kAccurateYears;
    std::printf("reference: swetest %s; years %d-%d\n", swetest::version().c_str(), span.from,
                span.to);
    for (int from = span.from; from <= span.to; from = from / 100 * 100 + 100) {
        const int to = std::min(span.to, from / 100 * 100 + 99);
        SCOPED_TRACE(testing::Message() << from << "-" << to);
        const auto births = births_in(from, to, 200, 1947u + static_cast<unsigned>(from));
        const auto samples = measure_many(births, 20);
        ASSERT_EQ(samples.size(), births.size()) << "swetest did not answer";
        std::array<double, kCount> largest{};
        for (std::size_t k = 0; k < samples.size(); ++k) {
            const Sample& s = samples[k];
            ASSERT_TRUE(s.ok) << s.command;
            for (std::size_t i = 0; i < kCount; ++i) {
                largest[i] = std::max(largest[i], s.err[i]);
                const Birth& b = births[k];
                EXPECT_LE(s.err[i], kQuantities[i].bound_deg)
                    << kQuantities[i].name << " " << b.day << "." << b.month << "." << b.year << " "
                    << b.hours << ":" << b.minutes << " lat " << b.lat_degrees << " "
                    << b.lat_minutes << " long " << b.long_degrees << " " << b.long_minutes;
            }
        }
        std::printf("  %d-%d:", from, to);
        for (std::size_t i = 0; i < kCount; ++i)
            std::printf(" %s %.3f", kQuantities[i].name, largest[i]);
        std::printf("\n");
    }
}

// Where an orbit's argument of latitude u comes out exactly 90 or 270 degrees, tan u is as
// large as a float holds and its sign is that of the rounding of cos u: the heliocentric
// longitude came out in the other half-turn (Jupiter 175 degrees off for this birth, the
// Mars of the second 112 degrees). Both found by the sweep of horo_accuracy_table.
TEST(AccuracyOverTheAllowedYears, ArgumentOfLatitudeOnTheNodeLine) {
    if (!swetest::available()) GTEST_SKIP() << "swetest not on PATH (scripts/setup.sh installs it)";
    const std::vector<Birth> births = {
        {18, 9, 1785, 13, 12, 32, 15, -73, 55},
        {19, 6, 2084, 1, 22, 18, 11, 124, 32},
    };
    const auto samples = measure_many(births, 0);
    ASSERT_EQ(samples.size(), births.size()) << "swetest did not answer";
    for (std::size_t k = 0; k < samples.size(); ++k) {
        ASSERT_TRUE(samples[k].ok) << samples[k].command;
        for (std::size_t i = 0; i < kCount; ++i) {
            if (is_angle(i)) continue;
            EXPECT_LE(samples[k].err[i], kQuantities[i].bound_deg)
                << kQuantities[i].name << " of birth " << k + 1;
        }
    }
}

}  // namespace
}  // namespace horo::accuracy
