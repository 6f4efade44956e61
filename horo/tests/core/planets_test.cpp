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

#include "common/angles.h"
#include "horo/core/angles.h"
#include "horo/core/core.h"
#include "tests/tolerances.h"

namespace horo {
namespace {

// Julian centuries from 1900 January 0.5 of a Julian day number (UT).
float centuries_of_jd(double jd) { return static_cast<float>((jd - 2415020.0) / 36525.0); }

// solve_kepler without a trace: the eccentric anomaly alone.
float kepler_E(std::int32_t j, float M, float e) {
    std::vector<SolverNote> notes;
    return solve_kepler(j, M, e, 0, notes).E;
}

TEST(SolveKepler, SunAtTheEpoch) {
    // T = 0: mean anomaly 358.476, the eccentric anomaly about 358.450, the Sun's
    // longitude about 279.645.
    EXPECT_NEAR(kepler_E(1, 358.476f, 0.01675104f), 358.450, tol::core::kMeeusExampleDeg);
    Table<float, 9> p;
    Table<float, 7> decl, frac;
    std::vector<SolverNote> notes;
    planet_positions(0.0f, p, decl, frac, 0, notes);
    EXPECT_NEAR(p[1], 279.645, tol::core::kMeeusExampleDeg);
    EXPECT_TRUE(notes.empty());
}

TEST(SolveKepler, ZeroMeanAnomalyIsConverged) {
    // The relative change divides by the iterate; from E = 0 the Newton step is exact.
    for (float e : {0.0f, 0.0933129f, 0.248644f}) {
        SCOPED_TRACE(e);
        std::vector<SolverNote> notes;
        const KeplerSolution s = solve_kepler(2, 0.0f, e, 0, notes);
        EXPECT_FALSE(std::isnan(s.E));
        EXPECT_EQ(s.E, 0.0f);
        EXPECT_TRUE(s.converged);
        EXPECT_TRUE(notes.empty());
    }
}

TEST(SolveKepler, SatisfiesKeplersEquation) {
    // E - e sin E = M (degrees, with the program's own degree factor), within a few float
    // steps of the angle.
    for (float e : {0.00682069f, 0.0933129f, 0.20561421f, 0.248644f}) {
        for (float M = 0.5f; M < 360.0f; M += 17.25f) {
            SCOPED_TRACE(testing::Message() << "e " << e << " M " << M);
            const double E = kepler_E(9, M, e);
            EXPECT_NEAR(E - e / suite::kHoroRadPerDeg * std::sin(E * suite::kHoroRadPerDeg), M,
                        tol::core::kAngleDeg);
        }
    }
}

TEST(SolveKepler, TraceOffGivesNoNotes) {
    std::vector<SolverNote> notes;
    EXPECT_TRUE(solve_kepler(1, 358.476f, 0.01675104f, 0, notes).converged);
    EXPECT_TRUE(notes.empty());
}

TEST(SolveKepler, TraceOnNotesEveryIteration) {
    // One trace note per iteration: orbit, iteration 1.., the iterate and the next one
    // (each step starts where the last ended), and the relative change in per cent.
    std::vector<SolverNote> notes;
    const KeplerSolution s = solve_kepler(1, 358.476f, 0.01675104f, 1, notes);
    ASSERT_GE(notes.size(), 2u);
    for (std::size_t k = 0; k < notes.size(); ++k) {
        SCOPED_TRACE(k);
        const SolverNote& n = notes[k];
        EXPECT_EQ(n.kind, SolverNote::Kind::Trace);
        EXPECT_EQ(n.j, 1);
        EXPECT_EQ(n.n, static_cast<int>(k + 1));
        EXPECT_EQ(n.E, k == 0 ? 358.476f : notes[k - 1].E1);
        EXPECT_FLOAT_EQ(n.c, static_cast<float>((static_cast<double>(n.E) - n.E1) * 100.0 / n.E));
    }
    EXPECT_EQ(notes.back().E1, s.E);
    EXPECT_TRUE(s.converged);
}

TEST(SolveKepler, NotConvergedAfterTenIterations) {
    // An eccentricity of 0.999 is far beyond any orbit of the program; Newton's iteration
    // from E = M needs more than ten steps, the note follows the ten trace notes, the
    // iterate is kept.
    for (const std::int32_t trace : {0, 1}) {
        SCOPED_TRACE(trace);
        std::vector<SolverNote> notes;
        const KeplerSolution s = solve_kepler(7, 0.01f, 0.999f, trace, notes);
        EXPECT_TRUE(std::isfinite(s.E));
        EXPECT_FALSE(s.converged);
        ASSERT_EQ(notes.size(), trace ? 11u : 1u);
        EXPECT_EQ(notes.back().kind, SolverNote::Kind::NotConverged);
        EXPECT_EQ(notes.back().j, 7);
        if (trace) {
            EXPECT_EQ(notes[9].E1, s.E);
        }
    }
}

TEST(SolveKepler, OneFloatStepOscillationIsConverged) {
    // Pluto on 1947 August 15, 05:00 UT: the root lies near the middle of two float values
    // at 285.20825 and the plain relative test swings between them for ever.
    std::vector<SolverNote> notes;
    const KeplerSolution s = solve_kepler(9, 298.9555969f, 0.248644f, 1, notes);
    EXPECT_TRUE(s.converged);
    EXPECT_LT(notes.size(), 10u);
    for (const SolverNote& n : notes) EXPECT_EQ(n.kind, SolverNote::Kind::Trace);
    EXPECT_NEAR(s.E, 285.20827, tol::core::kKeplerRootDeg);
}

// Notes compared by what the screen shows of them.
bool same_notes(const std::vector<SolverNote>& a, const std::vector<SolverNote>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].kind != b[k].kind || a[k].j != b[k].j || a[k].n != b[k].n) return false;
        if (std::bit_cast<std::uint32_t>(a[k].E1) != std::bit_cast<std::uint32_t>(b[k].E1)) return false;
    }
    return true;
}

TEST(SolveKepler, ManyOrbitsAtOnceAsOneByOne) {
    // The interleaved solver against single calls: every result bit for bit, and the notes
    // of the orbits that do not converge (e = 0.999) in orbit order, between orbits that
    // converge in 1 to 4 steps (0 is converged at once); with the trace on, every note in
    // the order of single calls.
    const KeplerOrbit orbits[] = {
        {1, 358.476f, 0.01675104f, 0}, {7, 0.01f, 0.999f, 0},     {3, 102.279f, 0.20561421f, 0},
        {2, 0.0f, 0.0933129f, 0},      {9, 298.9555969f, 0.248644f, 0}, {5, 5.0f, 0.999f, 0},
        {4, 225.3f, 0.0483f, 0},
    };
    for (const std::int32_t trace : {0, 1}) {
        SCOPED_TRACE(trace);
        std::vector<SolverNote> single_notes, batch_notes;
        std::vector<KeplerSolution> single;
        for (const KeplerOrbit& o : orbits)
            single.push_back(solve_kepler(o.j, o.M, o.e, trace, single_notes));
        std::vector<KeplerOrbit> batch(std::begin(orbits), std::end(orbits));
        EXPECT_EQ(solve_kepler(batch, trace, batch_notes), 2u);  // the two of e = 0.999
        EXPECT_TRUE(same_notes(single_notes, batch_notes));
        if (!trace) {
            ASSERT_EQ(batch_notes.size(), 2u);
            EXPECT_EQ(batch_notes[0].j, 7);
            EXPECT_EQ(batch_notes[1].j, 5);
        }
        for (std::size_t k = 0; k < batch.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(batch[k].E),
                      std::bit_cast<std::uint32_t>(single[k].E));
        }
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
            single[k] = kepler_E(orbits[k].j, orbits[k].M, orbits[k].e);
        }
        std::vector<SolverNote> notes;
        EXPECT_EQ(solve_kepler(orbits, 0, notes), 0u);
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
    // the later instant's), and the trace that of the two instants one after the other.
    for (const double jd : {2432413.0, 2378497.3, 2451545.8, 2415020.0}) {
        SCOPED_TRACE(jd);
        const float T0 = centuries_of_jd(jd);
        const float T1 = static_cast<float>(T0 + 1.0 / 24.0 / 36525.0);
        Table<float, 9> p0, p1, q0, q1;
        Table<float, 7> d_single, f_single, d_pair, f_pair, d0, f0;
        std::vector<SolverNote> single_notes, pair_notes;
        planet_positions(T0, q0, d0, f0, 1, single_notes);
        planet_positions(T1, q1, d_single, f_single, 1, single_notes);
        planet_positions(T0, T1, p0, p1, d_pair, f_pair, 1, pair_notes);
        EXPECT_TRUE(same_notes(single_notes, pair_notes));
        EXPECT_GE(pair_notes.size(), 18u);  // traced: at least a note per orbit and instant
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

// The time stage's values compute_planets reads, for a birth at T.
TimeResults times_at(float T, float ayanamsa, float ascendant = 0, float gulika = 0) {
    TimeResults t;
    t.stage.birth_centuries = T;
    t.stage.ayanamsa = ayanamsa;
    t.stage.ascendant = ascendant;
    t.stage.gulika = gulika;
    t.sun_declination = 14.5f;
    return t;
}

TEST(ComputePlanets, ReducesAllBodiesAndFillsTheList) {
    // The tropical ascendant and Gulika near 0 degrees on both sides, an ayanamsa of 23.
    const float T = centuries_of_jd(2432413.0);  // 1947 August 15
    const PlanetResults p = compute_planets(times_at(T, 23.0f, 359.99f, 0.001f));
    for (int i = 1; i <= 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(p.sidereal[i], 0.0f);
        EXPECT_LT(p.sidereal[i], 360.0f);
        EXPECT_GE(p.tropical[i], 0.0f);
        EXPECT_LT(p.tropical[i], 360.0f);
        EXPECT_NEAR(norm360(p.tropical[i] - p.sidereal[i] - 23.0f + 180.0f) - 180.0f, 0.0,
                    tol::core::kAngleDeg);
    }
    EXPECT_NEAR(p.sidereal[10], 336.99, tol::core::kAngleDeg);
    EXPECT_NEAR(p.sidereal[14], 337.001, tol::core::kAngleDeg);
    EXPECT_NEAR(p.tropical[10], 359.99, tol::core::kAngleDeg);
    EXPECT_NEAR(norm360(p.sidereal[9] - p.sidereal[8]), 180.0, tol::core::kAngleDeg);
    int listed = 0;
    for (int k = 1; k <= 8; ++k) {
        if (p.retrograde_list[k] == 0) {
            for (int m = k; m <= 8; ++m) EXPECT_EQ(p.retrograde_list[m], 0);
            break;
        }
        ++listed;
    }
    EXPECT_LT(listed, 8);
    EXPECT_EQ(p.declinations[1], 14.5f);  // the Sun's, from the time stage
    for (int i = 1; i <= 7; ++i) {
        EXPECT_GE(p.motion_fractions[i], 0.0f);
        EXPECT_LE(p.motion_fractions[i], 1.0f);
        EXPECT_GE(p.declinations[i], -30.0f);
        EXPECT_LE(p.declinations[i], 30.0f);
    }
    EXPECT_TRUE(p.solver_notes.empty());
}

TEST(ComputePlanets, TraceSwitchGivesNotesAndChangesNoValue) {
    const float T = centuries_of_jd(2432413.0);
    TimeResults traced = times_at(T, 23.0f);
    traced.trace_switch = 1;
    const PlanetResults on = compute_planets(traced);
    const PlanetResults off = compute_planets(times_at(T, 23.0f));
    EXPECT_GE(on.solver_notes.size(), 18u);  // a note per orbit and instant at least
    for (const SolverNote& n : on.solver_notes) EXPECT_EQ(n.kind, SolverNote::Kind::Trace);
    for (int i = 1; i <= 14; ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(on.sidereal[i]),
                  std::bit_cast<std::uint32_t>(off.sidereal[i]));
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
        const PlanetResults p = compute_planets(times_at(centuries_of_jd(c.jd), 22.0f));
        EXPECT_NEAR(p.motion_fractions[2], c.want, tol::core::kLunarPhaseFraction);
    }
}

}  // namespace
}  // namespace horo
