// solve_kepler: eccentric anomaly from Kepler's equation M = E - e sin E, in degrees.
//
//   j      orbit body (1 Sun .. 9 Pluto), for the trace and the note
//   M      mean anomaly, degrees
//   e      eccentricity
//   returns E by Newton's iteration from E = M:
//           E' = E + (M + e_deg sin E - E) / (1 - e cos E), e_deg = e / 0.017453292,
//           until the relative change c = (E - E') * 100 / E (per cent) is at most 1e-5,
//           and whether it converged
//
// Notes
//   1. With trace_switch > 0 every iteration adds a trace note (j, n, E, E', c) for the
//      screen; nothing is printed here.
//   2. After 10 iterations without convergence a NotConverged note is added and the last
//      iterate is used all the same.
//   3. When the iterate E is exactly 0 (a mean anomaly of exactly 0) the relative change
//      is undefined; the Newton step from 0 is then exact (E' = 0), so the iterate is
//      taken as converged with c = 0.
//   4. Between 128 and 153 and between 256 and 305 degrees one float step of E is more
//      than 1e-5 per cent of it, so when the root lies near the middle of two float
//      values the iteration swings between them for ever. A change of at most one float
//      step is therefore converged too: no nearer 32-bit value exists, and no note that
//      the orbit failed is given for a solution that is as good as it can be.
// Source: Meeus, Astronomical Formulae for Calculators, ch. 25 (second method).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {

namespace {

// The distance from |x| to the next larger float (nextafter without the library call).
float float_step(float x) {
    const float a = std::fabs(x);
    const float up = std::bit_cast<float>(std::bit_cast<std::uint32_t>(a) + 1u);
    return up - a;
}

constexpr std::int32_t kMaxIterations = 10;

// The note that orbit j did not converge (the note names the orbit only).
SolverNote not_converged(std::int32_t j) {
    SolverNote note;
    note.kind = SolverNote::Kind::NotConverged;
    note.j = j;
    return note;
}

// One Newton step from E (sc: its sine and cosine), and whether it ends the iteration (the
// relative change c).
struct KeplerStep {
    float E1;
    float c;
    bool converged;
};

[[gnu::always_inline]] inline KeplerStep kepler_step(float E, SinCosDeg sc, float M, float e,
                                                     float e_deg) {
    constexpr double kRelativeChangePercent = 1e-05;
    const float E1 = static_cast<float>(
        E + (static_cast<double>(M) + static_cast<double>(e_deg) * sc.sin - E) /
                (1.0 - static_cast<double>(e) * sc.cos));
    const float c =
        E == 0.0f ? 0.0f : static_cast<float>((static_cast<double>(E) - E1) * 100.0 / E);
    const bool converged = std::fabs(c) <= kRelativeChangePercent ||
                           std::fabs(static_cast<double>(E1) - E) <= float_step(E);
    return {E1, c, converged};
}

// kepler_step for two orbits at once (halves of 128-bit vectors): each half is exactly
// kepler_step's arithmetic.
struct KeplerStep2 {
    KeplerStep a, b;
};

[[gnu::always_inline]] inline KeplerStep2 kepler_step2(float E_a, SinCosDeg sc_a, float M_a,
                                                       float e_a, float e_deg_a, float E_b,
                                                       SinCosDeg sc_b, float M_b, float e_b,
                                                       float e_deg_b) {
    using fast_trig::Double2;
    constexpr double kRelativeChangePercent = 1e-05;
    const Double2 E = {E_a, E_b};
    const Double2 M = {M_a, M_b}, e = {e_a, e_b}, e_deg = {e_deg_a, e_deg_b};
    const Double2 s = {sc_a.sin, sc_b.sin}, c = {sc_a.cos, sc_b.cos};
    const Double2 next = E + (M + e_deg * s - E) / (1.0 - e * c);
    // The iterate rounded to 32 bits and widened again as a vector conversion: gcc 12 at
    // -O2 folds {(double)(float)next[0], (double)(float)next[1]} into next itself,
    // dropping the rounding.
    using Float2 = float __attribute__((vector_size(8)));
    const Float2 E1_f = __builtin_convertvector(next, Float2);
    const Double2 E1 = __builtin_convertvector(E1_f, Double2);
    const float E1_a = E1_f[0], E1_b = E1_f[1];
    const Double2 change = (E - E1) * 100.0 / E;  // a half with E = 0 is not used
    const float c_a = E_a == 0.0f ? 0.0f : static_cast<float>(change[0]);
    const float c_b = E_b == 0.0f ? 0.0f : static_cast<float>(change[1]);
    const bool conv_a = (std::fabs(c_a) <= kRelativeChangePercent) ||
                        (std::fabs(static_cast<double>(E1_a) - E_a) <= float_step(E_a));
    const bool conv_b = (std::fabs(c_b) <= kRelativeChangePercent) ||
                        (std::fabs(static_cast<double>(E1_b) - E_b) <= float_step(E_b));
    return {{E1_a, c_a, conv_a}, {E1_b, c_b, conv_b}};
}

}  // namespace

KeplerSolution solve_kepler(std::int32_t j, float M, float e, std::int32_t trace_switch,
                            std::vector<SolverNote>& notes) {
    const float e_deg = static_cast<float>(e / kHoroRadPerDeg);
    float E = M;
    std::int32_t n = 0;
    for (;;) {
        const KeplerStep step = kepler_step(E, sincosd(E), M, e, e_deg);
        n = n + 1;
        if (trace_switch > 0)
            notes.push_back({SolverNote::Kind::Trace, j, n, E, step.E1, step.c});
        if (step.converged) return {step.E1, true};
        if (n >= kMaxIterations) {
            notes.push_back(not_converged(j));
            return {step.E1, false};
        }
        E = step.E1;
    }
}

HORO_AVX2_CLONES std::size_t solve_kepler(std::span<KeplerOrbit> orbits,
                                          std::int32_t trace_switch,
                                          std::vector<SolverNote>& notes) {
    if (trace_switch > 0) {
        // The trace notes come orbit by orbit, as from single calls.
        std::size_t failed = 0;
        for (KeplerOrbit& o : orbits) {
            const KeplerSolution s = solve_kepler(o.j, o.M, o.e, trace_switch, notes);
            o.E = s.E;
            failed += s.converged ? 0 : 1;
        }
        return failed;
    }
    // Each orbit's iteration is one chain of dependent operations; stepping all of them
    // together lets the processor overlap the chains. Every orbit takes exactly the
    // steps of a single call; a converged one leaves the list of active orbits.
    constexpr std::size_t kMaxOrbits = 32;
    std::size_t active[kMaxOrbits];
    float E[kMaxOrbits], e_deg[kMaxOrbits];
    const std::size_t count = std::min(orbits.size(), kMaxOrbits);
    for (std::size_t k = 0; k < count; ++k) {
        active[k] = k;
        E[k] = orbits[k].M;
        e_deg[k] = static_cast<float>(orbits[k].e / kHoroRadPerDeg);
    }
    std::size_t n_active = count;
    for (std::int32_t n = 1; n_active > 0 && n <= kMaxIterations; ++n) {
        // The sines and cosines first, then the steps: short, independent loop bodies.
        SinCosDeg sc[kMaxOrbits];
        std::size_t a = 0;
        for (; a + 3 < n_active; a += 4) {
            const float four[4] = {E[active[a]], E[active[a + 1]], E[active[a + 2]],
                                   E[active[a + 3]]};
            SinCosDeg out[4];
            sincosd4(four, out);
            for (int l = 0; l < 4; ++l) sc[a + l] = out[l];
        }
        for (; a + 1 < n_active; a += 2) {
            const SinCosDeg2 two = sincosd2(E[active[a]], E[active[a + 1]]);
            sc[a] = two.a;
            sc[a + 1] = two.b;
        }
        if (a < n_active) sc[a] = sincosd(E[active[a]]);
        std::size_t still = 0;
        for (a = 0; a + 1 < n_active; a += 2) {
            const std::size_t k0 = active[a], k1 = active[a + 1];
            const KeplerStep2 two =
                kepler_step2(E[k0], sc[a], orbits[k0].M, orbits[k0].e, e_deg[k0], E[k1],
                             sc[a + 1], orbits[k1].M, orbits[k1].e, e_deg[k1]);
            E[k0] = two.a.E1;
            E[k1] = two.b.E1;
            active[still] = k0;
            still += two.a.converged ? 0 : 1;
            active[still] = k1;
            still += two.b.converged ? 0 : 1;
        }
        if (a < n_active) {
            const std::size_t k = active[a];
            const KeplerStep step = kepler_step(E[k], sc[a], orbits[k].M, orbits[k].e, e_deg[k]);
            E[k] = step.E1;
            active[still] = k;
            still += step.converged ? 0 : 1;
        }
        n_active = still;
    }
    for (std::size_t k = 0; k < count; ++k) orbits[k].E = E[k];
    // Orbits still active have run all their iterations; the list keeps orbit order, so
    // the notes come as from single calls.
    std::size_t failed = n_active;
    for (std::size_t a = 0; a < n_active; ++a) notes.push_back(not_converged(orbits[active[a]].j));
    // More orbits than the local arrays hold (no caller has them) go one by one.
    for (std::size_t k = count; k < orbits.size(); ++k) {
        const KeplerSolution s = solve_kepler(orbits[k].j, orbits[k].M, orbits[k].e, 0, notes);
        orbits[k].E = s.E;
        failed += s.converged ? 0 : 1;
    }
    return failed;
}

}  // namespace horo
