// The planetary stage: the Kepler solver, the orbits at the epoch, the retrograde rule,
// motion fractions at new and full moon, and the final reduction of all fourteen bodies.
#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fmtio/fmtio.h"
#include "horo/core/angles.h"
#include "horo/core/core.h"
#include "horo/core/trace_switch.h"
#include "horo/tests/core/core_tolerances.h"

namespace horo {
namespace {

// Julian centuries from 1900 January 0.5 of a Julian day number (UT).
float centuries_of_jd(double jd) { return static_cast<float>((jd - 2415020.0) / 36525.0); }

TEST(SolveKepler, SunAtTheEpoch) {
    // T = 0: mean anomaly 358.476, the eccentric anomaly about 358.450, the Sun's
    // longitude about 279.645.
    EXPECT_NEAR(solve_kepler(1, 358.476f, 0.01675104f), 358.450, 0.001);
    Table<float, 9> p;
    Table<float, 7> decl, frac;
    planet_positions(0.0f, p, decl, frac);
    EXPECT_NEAR(p[1], 279.645, 0.001);
}

TEST(SolveKepler, ZeroMeanAnomalyIsConverged) {
    // The relative change divides by the iterate; from E = 0 the Newton step is exact.
    for (float e : {0.0f, 0.0933129f, 0.248644f}) {
        SCOPED_TRACE(e);
        const float E = solve_kepler(2, 0.0f, e);
        EXPECT_FALSE(std::isnan(E));
        EXPECT_EQ(E, 0.0f);
    }
}

TEST(SolveKepler, SatisfiesKeplersEquation) {
    // E - e sin E = M (degrees), within a few float steps of the angle.
    for (float e : {0.00682069f, 0.0933129f, 0.20561421f, 0.248644f}) {
        for (float M = 0.5f; M < 360.0f; M += 17.25f) {
            SCOPED_TRACE(testing::Message() << "e " << e << " M " << M);
            const double E = solve_kepler(9, M, e);
            EXPECT_NEAR(E - e / 0.017453292 * std::sin(E * 0.017453292), M, 2e-4);
        }
    }
}

// The solver's screen lines, with the screen unit connected to a file of a temporary
// directory (a disk unit keeps every character; records end with CR LF).
class KeplerScreen : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/horo_kepler_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        fmtio::open_unit(kScreenUnit, "screen.txt");
    }
    void TearDown() override {
        trace_switch = 0;
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    std::vector<std::string> lines() {
        fmtio::close_unit(kScreenUnit);
        std::ifstream in(dir_ / "screen.txt", std::ios::binary);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out.push_back(l);
        }
        return out;
    }
    std::filesystem::path dir_, old_;
};

TEST_F(KeplerScreen, TraceOffPrintsNothing) {
    trace_switch = 0;
    solve_kepler(1, 358.476f, 0.01675104f);
    EXPECT_TRUE(lines().empty());
}

TEST_F(KeplerScreen, TraceOnPrintsEveryIteration) {
    trace_switch = 1;
    const float E = solve_kepler(1, 358.476f, 0.01675104f);
    const std::vector<std::string> got = lines();
    ASSERT_GE(got.size(), 2u);
    for (std::size_t k = 0; k < got.size(); ++k) {
        SCOPED_TRACE(got[k]);
        ASSERT_EQ(got[k].size(), 1u + 3 + 3 + 3 * 16);  // (1X,2I3,3F16.7)
        std::istringstream in(got[k]);
        int j, n;
        double e0, e1, c;
        in >> j >> n >> e0 >> e1 >> c;
        EXPECT_EQ(j, 1);
        EXPECT_EQ(n, static_cast<int>(k + 1));
        if (k == 0) {
            EXPECT_NEAR(e0, 358.476, 1e-4);
        }
        if (k + 1 == got.size()) {
            EXPECT_NEAR(e1, E, 1e-6);
        }
    }
}

TEST_F(KeplerScreen, NotConvergedAfterTenIterations) {
    // An eccentricity of 0.999 is far beyond any orbit of the program; Newton's iteration
    // from E = M needs more than ten steps, the message follows, the iterate is kept.
    trace_switch = 0;
    const float E = solve_kepler(7, 0.01f, 0.999f);
    EXPECT_TRUE(std::isfinite(E));
    const std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], " FOR J = 7, NOT CONVERGED IN 10 ITERATIONS");
}

TEST_F(KeplerScreen, OneFloatStepOscillationIsConverged) {
    // Pluto on 1947 August 15, 05:00 UT: the root lies near the middle of two float values
    // at 285.20825 and the plain relative test swings between them for ever.
    trace_switch = 1;
    const float E = solve_kepler(9, 298.9555969f, 0.248644f);
    const std::vector<std::string> got = lines();
    EXPECT_LT(got.size(), 10u);
    for (const std::string& l : got) EXPECT_EQ(l.find("NOT CONVERGED"), std::string::npos);
    EXPECT_NEAR(E, 285.20827, 5e-5);
}

TEST_F(KeplerScreen, ManyOrbitsAtOnceAsOneByOne) {
    // The interleaved solver against single calls: every result bit for bit, and the
    // messages of the orbits that do not converge (e = 0.999) in orbit order, between
    // orbits that converge in 1 to 4 steps (0 is converged at once).
    const KeplerOrbit orbits[] = {
        {1, 358.476f, 0.01675104f, 0}, {7, 0.01f, 0.999f, 0},     {3, 102.279f, 0.20561421f, 0},
        {2, 0.0f, 0.0933129f, 0},      {9, 298.9555969f, 0.248644f, 0}, {5, 5.0f, 0.999f, 0},
        {4, 225.3f, 0.0483f, 0},
    };
    trace_switch = 0;
    std::vector<float> single;
    for (const KeplerOrbit& o : orbits) single.push_back(solve_kepler(o.j, o.M, o.e));
    const std::vector<std::string> single_lines = lines();
    fmtio::open_unit(kScreenUnit, "screen.txt");

    std::vector<KeplerOrbit> batch(std::begin(orbits), std::end(orbits));
    solve_kepler(batch);
    const std::vector<std::string> batch_lines = lines();
    const std::vector<std::string> messages = {" FOR J = 7, NOT CONVERGED IN 10 ITERATIONS",
                                               " FOR J = 5, NOT CONVERGED IN 10 ITERATIONS"};
    EXPECT_EQ(single_lines, messages);
    EXPECT_EQ(batch_lines, messages);
    for (std::size_t k = 0; k < batch.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(batch[k].E), std::bit_cast<std::uint32_t>(single[k]));
    }
}

TEST(SolveKepler, RandomOrbitsAtOnceAsOneByOne) {
    // Orbits of the program's eccentricities at random mean anomalies, six at a time:
    // every result bit for bit that of a single call (an iterate that kept a few more
    // bits than its 32-bit rounding changes the step at which about one orbit in three
    // thousand stops).
    std::mt19937 rng(20261231);
    std::uniform_real_distribution<float> anomaly(0.0f, 360.0f), eccentricity(0.0f, 0.25f);
    long mismatches = 0;
    for (int round = 0; round < 20000; ++round) {
        KeplerOrbit orbits[6];
        float single[6];
        for (int k = 0; k < 6; ++k) {
            orbits[k] = {k + 1, anomaly(rng), eccentricity(rng), 0};
            single[k] = solve_kepler(orbits[k].j, orbits[k].M, orbits[k].e);
        }
        solve_kepler(orbits);
        for (int k = 0; k < 6; ++k) {
            if (std::bit_cast<std::uint32_t>(orbits[k].E) == std::bit_cast<std::uint32_t>(single[k]))
                continue;
            if (++mismatches <= 5)
                ADD_FAILURE() << "M " << orbits[k].M << " e " << orbits[k].e << ": " << orbits[k].E
                              << " != " << single[k];
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(PlanetPositions, BothInstantsAtOnceAsOneByOne) {
    // compute_planets evaluates T and T + 1 h together; each value must be bit for bit
    // that of planet_positions at each instant (the declinations and motion fractions are
    // the later instant's).
    for (const double jd : {2432413.0, 2378497.3, 2451545.8, 2415020.0}) {
        SCOPED_TRACE(jd);
        const float T0 = centuries_of_jd(jd);
        const float T1 = static_cast<float>(T0 + 1.0 / 24.0 / 36525.0);
        Table<float, 9> p0, p1, q0, q1;
        Table<float, 7> d_single, f_single, d_pair, f_pair, d0, f0;
        planet_positions(T0, q0, d0, f0);
        planet_positions(T1, q1, d_single, f_single);
        planet_positions(T0, T1, p0, p1, d_pair, f_pair);
        for (int j = 1; j <= 9; ++j) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(p0[j]), std::bit_cast<std::uint32_t>(q0[j])) << j;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(p1[j]), std::bit_cast<std::uint32_t>(q1[j])) << j;
        }
        for (int i = 3; i <= 7; ++i) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(d_pair[i]), std::bit_cast<std::uint32_t>(d_single[i])) << i;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(f_pair[i]), std::bit_cast<std::uint32_t>(f_single[i])) << i;
        }
    }
}

TEST(IsRetrograde, CrossingsAndStations) {
    struct Case {
        const char* what;
        float p0, p1;
        bool retrograde;
    };
    const Case cases[] = {
        {"direct", 100.0f, 100.05f, false},
        {"backward", 100.05f, 100.0f, true},
        {"stationary", 100.0f, 100.0f, true},
        {"forward across 0", 359.98f, 0.02f, false},
        {"backward across 0", 0.02f, 359.98f, true},
        {"backward across 0 at 358", 1.0f, 359.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(is_retrograde(c.p0, c.p1), c.retrograde);
    }
}

TEST(ComputePlanets, ReducesAllBodiesAndClearsTheList) {
    Table<float, 14> lon;
    lon[10] = 359.99f;  // tropical ascendant
    lon[14] = 0.001f;   // tropical Gulika
    Table<std::int32_t, 8> retro;
    retro.fill(99);  // a previous person's list
    Table<float, 7> decl, frac;
    const float T = centuries_of_jd(2432413.0);  // 1947 August 15
    compute_planets(T, lon, 23.0f, retro, decl, frac);
    for (int i = 1; i <= 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(lon[i], 0.0f);
        EXPECT_LT(lon[i], 360.0f);
    }
    EXPECT_NEAR(lon[10], 336.99, tol_core::kAngleDeg);
    EXPECT_NEAR(lon[14], 337.001, tol_core::kAngleDeg);
    EXPECT_NEAR(norm360(lon[9] - lon[8]), 180.0, tol_core::kAngleDeg);
    int listed = 0;
    for (int k = 1; k <= 8; ++k) {
        if (retro[k] == 0) {
            for (int m = k; m <= 8; ++m) EXPECT_EQ(retro[m], 0);
            break;
        }
        ++listed;
        EXPECT_NE(retro[k], 99);
    }
    EXPECT_LT(listed, 8);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_GE(frac[i], 0.0f);
        EXPECT_LE(frac[i], 1.0f);
        EXPECT_GE(decl[i], -30.0f);
        EXPECT_LE(decl[i], 30.0f);
    }
}

TEST(ComputePlanets, MotionFractionOfTheMoonAtNewAndFullMoon) {
    struct Case {
        const char* what;
        double jd;
        double want;
    };
    const Case cases[] = {
        {"new moon 1999 August 11 11:08 UT", 2451401.964, 0.0},
        {"full moon 2000 January 21 04:40 UT", 2451564.694, 1.0},
        {"new moon 1900 January 1 13:52 UT", 2415021.078, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table<float, 14> lon;
        Table<std::int32_t, 8> retro;
        Table<float, 7> decl, frac;
        compute_planets(centuries_of_jd(c.jd), lon, 22.0f, retro, decl, frac);
        // About 1 degree of elongation: the low-precision Moon and Sun are within 0.2.
        EXPECT_NEAR(frac[2], c.want, 0.006);
    }
}

}  // namespace
}  // namespace horo
