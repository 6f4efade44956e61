// planet_positions: geocentric tropical longitudes of the Sun and eight planets from
// Keplerian orbits with low-precision mean elements and a few perturbations.
//
//   T                 Julian centuries from 1900 January 0.5, Universal Time
//   positions         1 Sun, 2 Mars, 3 Mercury, 4 Jupiter, 5 Venus, 6 Saturn, 7 Uranus,
//                     8 Neptune, 9 Pluto: degrees, 0 <= L < 360
//   declinations      elements 3..7 (Mars .. Saturn by body index), degrees
//   motion_fractions  elements 3..7, the angle of each planet from the Sun that the
//                     strength tables scale to 0..1 (still unscaled here)
//   trace_switch, notes  the Kepler solver's notes (solve_kepler)
//
// Notes
//   1. The Sun is the apparent orbit of the Sun about the Earth (body 1, inclination 0);
//      its longitude and radius vector turn every later heliocentric position into a
//      geocentric one.
//   2. The elements and their perturbations: orbit_elements.
//   3. Declinations use their own obliquity, 23.45 - 0.013 T.
// Source: Meeus, Astronomical Formulae for Calculators, ch. 23 and 25, as the program has
// always used them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "horo/core/angles.h"
#include "horo/core/core.h"
#include "horo/core/orbit_elements.h"

namespace horo {

namespace {

using namespace orbit;

constexpr std::size_t kMaxInstants = 2;
constexpr std::size_t kMaxLanes = 9 * kMaxInstants;

// The orbits at one or two instants as they pass through the stages below: lane k is
// orbit body k % 9 + 1 of instant k / 9. The orbits are independent, so each short stage
// is taken for all of them before the next: their chains of dependent operations (the
// Kepler iteration, then trigonometry on each result in turn) overlap instead of running
// one after the other.
struct Orbits {
    std::size_t instants = 0, n = 0;
    Lane o[kMaxLanes];
    Instant inst[kMaxInstants];
    KeplerOrbit kepler[kMaxLanes];
    float tan_half_nu[kMaxLanes], r[kMaxLanes];  // tan(nu / 2), radius vector
    float u[kMaxLanes];                          // argument of latitude
    float tan_l[kMaxLanes]{}, sin_u[kMaxLanes]{};
    float l[kMaxLanes];                          // heliocentric longitude
    float s[kMaxLanes]{}, x[kMaxLanes]{}, y[kMaxLanes]{};  // geocentric, about the Earth
    float lambda[kMaxLanes]{};                   // geocentric longitude
};

// out[k] = atand(in[k]) for k < n: four at a time, the rest in a pair or alone.
[[gnu::always_inline]] inline void atand_all(const float* in, float* out, std::size_t n) {
    std::size_t k = 0;
    for (; k + 3 < n; k += 4) {
        const float four[4] = {in[k], in[k + 1], in[k + 2], in[k + 3]};
        float r[4];
        atand4(four, r);
        for (std::size_t h = 0; h < 4; ++h) out[k + h] = r[h];
    }
    for (; k + 1 < n; k += 2) {
        const Float2Pair two = atand2(in[k], in[k + 1]);
        out[k] = two.a;
        out[k + 1] = two.b;
    }
    if (k < n) out[k] = atand(in[k]);
}

// out[k] = sincosd(in[k]) for k < n: four at a time, the rest in a pair or alone.
[[gnu::always_inline]] inline void sincosd_all(const float* in, SinCosDeg* out, std::size_t n) {
    std::size_t k = 0;
    for (; k + 3 < n; k += 4) {
        const float four[4] = {in[k], in[k + 1], in[k + 2], in[k + 3]};
        SinCosDeg sc[4];
        sincosd4(four, sc);
        for (std::size_t h = 0; h < 4; ++h) out[k + h] = sc[h];
    }
    for (; k + 1 < n; k += 2) {
        const SinCosDeg2 two = sincosd2(in[k], in[k + 1]);
        out[k] = two.a;
        out[k + 1] = two.b;
    }
    if (k < n) out[k] = sincosd(in[k]);
}

// Kepler's equation for every lane, then the true anomaly's tangent of half the angle,
// tan(nu / 2) = sqrt((1 + e) / (1 - e)) tan(E / 2), and the radius r = a (1 - e cos E).
// Two orbits a step (E / 2 and E of each, four sines and cosines at once), an odd last
// one alone.
[[gnu::always_inline]] inline void anomaly_and_radius(Orbits& w, std::int32_t trace_switch,
                                                      std::vector<SolverNote>& notes) {
    const std::size_t n = w.n;
    for (std::size_t k = 0; k < n; ++k) w.kepler[k] = {w.o[k].j, w.o[k].M, w.o[k].e, 0};
    solve_kepler(std::span<KeplerOrbit>(w.kepler, n), trace_switch, notes);

    auto one = [&w](std::size_t k, SinCosDeg half_E, SinCosDeg E) {
        const float e = w.o[k].e;
        const float root = std::sqrt((1.0 + e) / (1.0 - e));
        w.tan_half_nu[k] = static_cast<double>(root) * tand(half_E);
        w.r[k] = w.o[k].a * (1.0 - static_cast<double>(e) * E.cos);
    };
    std::size_t k = 0;
    for (; k + 1 < n; k += 2) {
        const float E0 = w.kepler[k].E, E1 = w.kepler[k + 1].E;
        const float four[4] = {static_cast<float>(E0 / 2.0), E0, static_cast<float>(E1 / 2.0), E1};
        SinCosDeg sc[4];
        sincosd4(four, sc);
        one(k, sc[0], sc[1]);
        one(k + 1, sc[2], sc[3]);
    }
    if (k < n) {
        const float E = w.kepler[k].E;
        const SinCosDeg2 two = sincosd2(static_cast<float>(E / 2.0), E);
        one(k, two.a, two.b);
    }
}

// The argument of latitude u = L + nu - M - node, and the heliocentric longitude
// l = atan(tan u cos i) in the half-turn of u, plus the node (and Mars's term h).
[[gnu::always_inline]] inline void heliocentric_longitude(Orbits& w) {
    const std::size_t n = w.n;
    const InclinationTrig& it = inclination_trig();
    float half_nu[kMaxLanes];
    atand_all(w.tan_half_nu, half_nu, n);
    for (std::size_t k = 0; k < n; ++k) {
        const float nu = norm360(2.0 * half_nu[k]);
        w.u[k] = norm360(static_cast<double>(w.o[k].L) + nu - w.o[k].M - w.o[k].node);
    }
    // All orbits of both instants: four at a time, the rest in a pair or alone.
    SinCosDeg u_sc[kMaxLanes];
    sincosd_all(w.u, u_sc, n);
    for (std::size_t k = 0; k < n; ++k) {
        w.sin_u[k] = u_sc[k].sin;
        w.tan_l[k] = static_cast<double>(tand(u_sc[k])) * it.cos_i[k % 9];
    }
    atand_all(w.tan_l, w.l, n);
    for (std::size_t k = 0; k < n; ++k) {
        float lk = w.l[k];
        lk = static_cast<float>(fast_trig::pick((90.0f < w.u[k]) & (w.u[k] < 270.0f), lk + 180.0, lk));
        // At u exactly 90 or 270 (the planet farthest from the ecliptic) tan u is only as
        // large as the rounding of cos u makes it, and of either sign: l is u itself there.
        lk = static_cast<float>(
            fast_trig::pick((w.u[k] == 90.0f) | (w.u[k] == 270.0f), w.u[k], lk));
        lk = static_cast<double>(lk) + w.o[k].node;
        if (w.o[k].j == kMars) lk = static_cast<double>(lk) + w.inst[k / 9].mars_h;
        w.l[k] = norm360(lk);
    }
}

// The Sun's orbit (lane 0 of each instant) turns the others geocentric: projected radius
// r' and the rectangular coordinates x, y about the Earth, then the geocentric longitude
// lambda = atan2(y, x) + the Sun's longitude.
[[gnu::always_inline]] inline void geocentric_longitude(Orbits& w) {
    const InclinationTrig& it = inclination_trig();
    for (std::size_t k = 0; k < w.n; k += 9) {
        // Eight planets an instant, four at a time: Delta = l - the Sun's longitude.
        SinCosDeg d_sc[9];
        for (std::size_t m = 1; m < 9; m += 4) {
            float four[4];
            for (std::size_t h = 0; h < 4; ++h)
                four[h] = static_cast<double>(w.l[k + m + h]) - w.l[k];
            SinCosDeg out[4];
            sincosd4(four, out);
            for (std::size_t h = 0; h < 4; ++h) d_sc[m + h] = out[h];
        }
        for (std::size_t m = 1; m < 9; ++m) {
            const std::size_t q = k + m;
            w.s[q] = static_cast<double>(it.sin_i[m]) * w.sin_u[q];
            const float r_proj =
                static_cast<float>(std::sqrt(1.0 - static_cast<double>(w.s[q]) * w.s[q])) *
                static_cast<double>(w.r[q]);
            w.y[q] = static_cast<double>(r_proj) * d_sc[m].sin;
            w.x[q] = static_cast<double>(r_proj) * d_sc[m].cos + w.r[k];
        }
    }
    for (std::size_t k = 0; k < w.n; k += 9) {
        for (std::size_t m = 1; m < 9; m += 4) {
            const float* y = w.y + k + m;
            const float* x = w.x + k + m;
            const float y4[4] = {y[0], y[1], y[2], y[3]};
            const float x4[4] = {x[0], x[1], x[2], x[3]};
            float a4[4];
            atan2d4(y4, x4, a4);
            for (std::size_t h = 0; h < 4; ++h)
                w.lambda[k + m + h] = norm360(static_cast<double>(a4[h]) + w.l[k]);
        }
    }
}

// Declinations and motion fractions of Mars .. Saturn at the last instant.
[[gnu::always_inline]] inline void declinations_and_fractions(const Orbits& w,
                                                              Table<float, 7>* declinations,
                                                              Table<float, 7>* motion_fractions) {
    const std::size_t last = 9 * (w.instants - 1);
    const float sun_longitude = w.l[last];
    if (declinations) {
        float beta[kMaxLanes];
        for (std::size_t k = last + 1; k < last + 6; ++k) {
            // Geocentric distance and latitude.
            const double rs = static_cast<double>(w.r[k]) * w.s[k];
            const float rho = std::sqrt(static_cast<double>(w.x[k]) * w.x[k] +
                                        static_cast<double>(w.y[k]) * w.y[k] + rs * rs);
            beta[k] = asind(rs / rho);
        }
        const Instant& in = w.inst[w.instants - 1];
        for (std::size_t k = last + 1; k < last + 6; ++k) {
            const SinCosDeg b_sc = sincosd(beta[k]);
            (*declinations)[w.o[k].j + 1] =
                asind(in.cos_eps * b_sc.sin + in.sin_eps * b_sc.cos * sind(w.lambda[k]));
        }
    }
    if (motion_fractions) {
        for (std::size_t k = last + 1; k < last + 6; ++k) {
            const int j = w.o[k].j;
            const double sun = sun_longitude, lambda = w.lambda[k];
            (*motion_fractions)[j + 1] =
                (j == kMercury || j == kVenus)
                    ? static_cast<float>(w.l[k] - (sun + lambda) / 2.0)
                    : static_cast<float>(sun_longitude - (static_cast<double>(w.l[k]) + lambda) / 2.0);
        }
    }
}

// The orbits at one or two instants: positions for each, declinations and motion
// fractions (when asked for) of the last.
HORO_AVX2_CLONES void orbits_at(std::span<const float> T, std::span<Table<float, 9>* const> positions,
                                Table<float, 7>* declinations, Table<float, 7>* motion_fractions,
                                std::int32_t trace_switch, std::vector<SolverNote>& notes) {
    Orbits w;
    w.instants = std::min(T.size(), kMaxInstants);
    w.n = 9 * w.instants;
    for (std::size_t i = 0; i < w.instants; ++i) w.inst[i] = orbit_elements(T[i], w.o + 9 * i);
    anomaly_and_radius(w, trace_switch, notes);
    heliocentric_longitude(w);
    geocentric_longitude(w);
    for (std::size_t i = 0; i < w.instants; ++i) {
        Table<float, 9>& pos = *positions[i];
        pos[1] = w.l[9 * i];
        for (int j = 2; j <= 9; ++j) pos[j] = w.lambda[9 * i + j - 1];
    }
    declinations_and_fractions(w, declinations, motion_fractions);
}

}  // namespace

void planet_positions(float T, Table<float, 9>& positions, Table<float, 7>& declinations,
                      Table<float, 7>& motion_fractions, std::int32_t trace_switch,
                      std::vector<SolverNote>& notes) {
    const float t[] = {T};
    Table<float, 9>* const p[] = {&positions};
    orbits_at(t, p, &declinations, &motion_fractions, trace_switch, notes);
}

void planet_positions(float T0, float T1, Table<float, 9>& P0, Table<float, 9>& P1,
                      Table<float, 7>& declinations, Table<float, 7>& motion_fractions,
                      std::int32_t trace_switch, std::vector<SolverNote>& notes) {
    const float t[] = {T0, T1};
    Table<float, 9>* const p[] = {&P0, &P1};
    orbits_at(t, p, &declinations, &motion_fractions, trace_switch, notes);
}

}  // namespace horo
