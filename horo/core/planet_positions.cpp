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

// The orbits at one or two instants pass through the stages below: lane k is orbit body
// k % 9 + 1 of instant k / 9 (its elements o[k], its instant's inst[k / 9]). The orbits
// are independent, so each short stage is taken for all of them before the next: their
// chains of dependent operations (the Kepler iteration, then trigonometry on each result
// in turn) overlap instead of running one after the other. Each table is a local array of
// orbits_at of its own, handed to the stages (all inlined) by reference: the compiler then
// knows that no two overlap, and keeps the lanes' operations free to overlap. (The same
// tables as members of one working structure cost some 4 % of the stage.)
using Lanes = float[kMaxLanes];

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
[[gnu::always_inline]] inline void anomaly_and_radius(const Lane (&o)[kMaxLanes], std::size_t n,
                                                      std::int32_t trace_switch,
                                                      std::vector<SolverNote>& notes,
                                                      Lanes& tan_half_nu, Lanes& r) {
    KeplerOrbit kepler[kMaxLanes];
    for (std::size_t k = 0; k < n; ++k) kepler[k] = {o[k].j, o[k].M, o[k].e, 0};
    solve_kepler(std::span<KeplerOrbit>(kepler, n), trace_switch, notes);

    auto one = [&](std::size_t k, SinCosDeg half_E, SinCosDeg E) {
        const float e = o[k].e;
        const float root = std::sqrt((1.0 + e) / (1.0 - e));
        tan_half_nu[k] = static_cast<double>(root) * tand(half_E);
        r[k] = o[k].a * (1.0 - static_cast<double>(e) * E.cos);
    };
    std::size_t k = 0;
    for (; k + 1 < n; k += 2) {
        const float E0 = kepler[k].E, E1 = kepler[k + 1].E;
        const float four[4] = {static_cast<float>(E0 / 2.0), E0, static_cast<float>(E1 / 2.0), E1};
        SinCosDeg sc[4];
        sincosd4(four, sc);
        one(k, sc[0], sc[1]);
        one(k + 1, sc[2], sc[3]);
    }
    if (k < n) {
        const float E = kepler[k].E;
        const SinCosDeg2 two = sincosd2(static_cast<float>(E / 2.0), E);
        one(k, two.a, two.b);
    }
}

// The argument of latitude u = L + nu - M - node, and the heliocentric longitude
// l = atan(tan u cos i) in the half-turn of u, plus the node (and Mars's term h).
[[gnu::always_inline]] inline void heliocentric_longitude(const Lane (&o)[kMaxLanes],
                                                          const Instant (&inst)[kMaxInstants],
                                                          std::size_t n, const Lanes& tan_half_nu,
                                                          Lanes& u, Lanes& sin_u, Lanes& l) {
    const InclinationTrig& it = inclination_trig();
    float half_nu[kMaxLanes];
    atand_all(tan_half_nu, half_nu, n);
    for (std::size_t k = 0; k < n; ++k) {
        const float nu = norm360(2.0 * half_nu[k]);
        u[k] = norm360(static_cast<double>(o[k].L) + nu - o[k].M - o[k].node);
    }
    // All orbits of both instants: four at a time, the rest in a pair or alone.
    float tan_l[kMaxLanes]{};
    SinCosDeg u_sc[kMaxLanes];
    sincosd_all(u, u_sc, n);
    for (std::size_t k = 0; k < n; ++k) {
        sin_u[k] = u_sc[k].sin;
        tan_l[k] = static_cast<double>(tand(u_sc[k])) * it.cos_i[k % 9];
    }
    atand_all(tan_l, l, n);
    for (std::size_t k = 0; k < n; ++k) {
        float lk = l[k];
        lk = static_cast<float>(fast_trig::pick((90.0f < u[k]) & (u[k] < 270.0f), lk + 180.0, lk));
        // At u exactly 90 or 270 (the planet farthest from the ecliptic) tan u is only as
        // large as the rounding of cos u makes it, and of either sign: l is u itself there.
        lk = static_cast<float>(fast_trig::pick((u[k] == 90.0f) | (u[k] == 270.0f), u[k], lk));
        lk = static_cast<double>(lk) + o[k].node;
        if (o[k].j == kMars) lk = static_cast<double>(lk) + inst[k / 9].mars_h;
        l[k] = norm360(lk);
    }
}

// The Sun's orbit (lane 0 of each instant) turns the others geocentric: projected radius
// r' and the rectangular coordinates x, y about the Earth, then the geocentric longitude
// lambda = atan2(y, x) + the Sun's longitude.
[[gnu::always_inline]] inline void geocentric_longitude(std::size_t n, const Lanes& l,
                                                        const Lanes& r, const Lanes& sin_u,
                                                        Lanes& s, Lanes& x, Lanes& y,
                                                        Lanes& lambda) {
    const InclinationTrig& it = inclination_trig();
    for (std::size_t k = 0; k < n; k += 9) {
        // Eight planets an instant, four at a time: Delta = l - the Sun's longitude.
        SinCosDeg d_sc[9];
        for (std::size_t m = 1; m < 9; m += 4) {
            float four[4];
            for (std::size_t h = 0; h < 4; ++h)
                four[h] = static_cast<double>(l[k + m + h]) - l[k];
            SinCosDeg out[4];
            sincosd4(four, out);
            for (std::size_t h = 0; h < 4; ++h) d_sc[m + h] = out[h];
        }
        for (std::size_t m = 1; m < 9; ++m) {
            const std::size_t q = k + m;
            s[q] = static_cast<double>(it.sin_i[m]) * sin_u[q];
            const float r_proj =
                static_cast<float>(std::sqrt(1.0 - static_cast<double>(s[q]) * s[q])) *
                static_cast<double>(r[q]);
            y[q] = static_cast<double>(r_proj) * d_sc[m].sin;
            x[q] = static_cast<double>(r_proj) * d_sc[m].cos + r[k];
        }
    }
    for (std::size_t k = 0; k < n; k += 9) {
        for (std::size_t m = 1; m < 9; m += 4) {
            const float* yk = y + k + m;
            const float* xk = x + k + m;
            const float y4[4] = {yk[0], yk[1], yk[2], yk[3]};
            const float x4[4] = {xk[0], xk[1], xk[2], xk[3]};
            float a4[4];
            atan2d4(y4, x4, a4);
            for (std::size_t h = 0; h < 4; ++h)
                lambda[k + m + h] = norm360(static_cast<double>(a4[h]) + l[k]);
        }
    }
}

// Declinations and motion fractions of Mars .. Saturn at the last instant.
[[gnu::always_inline]] inline void declinations_and_fractions(
    const Lane (&o)[kMaxLanes], const Instant (&inst)[kMaxInstants], std::size_t instants,
    const Lanes& l, const Lanes& r, const Lanes& s, const Lanes& x, const Lanes& y,
    const Lanes& lambda, Table<float, 7>* declinations, Table<float, 7>* motion_fractions) {
    const std::size_t last = 9 * (instants - 1);
    const float sun_longitude = l[last];
    if (declinations) {
        float beta[kMaxLanes];
        for (std::size_t k = last + 1; k < last + 6; ++k) {
            // Geocentric distance and latitude.
            const double rs = static_cast<double>(r[k]) * s[k];
            const float rho = std::sqrt(static_cast<double>(x[k]) * x[k] +
                                        static_cast<double>(y[k]) * y[k] + rs * rs);
            beta[k] = asind(rs / rho);
        }
        const Instant& in = inst[instants - 1];
        for (std::size_t k = last + 1; k < last + 6; ++k) {
            const SinCosDeg b_sc = sincosd(beta[k]);
            (*declinations)[o[k].j + 1] =
                asind(in.cos_eps * b_sc.sin + in.sin_eps * b_sc.cos * sind(lambda[k]));
        }
    }
    if (motion_fractions) {
        for (std::size_t k = last + 1; k < last + 6; ++k) {
            const int j = o[k].j;
            const double sun = sun_longitude, geo = lambda[k];
            (*motion_fractions)[j + 1] =
                (j == kMercury || j == kVenus)
                    ? static_cast<float>(l[k] - (sun + geo) / 2.0)
                    : static_cast<float>(sun_longitude - (static_cast<double>(l[k]) + geo) / 2.0);
        }
    }
}

// The orbits at one or two instants: positions for each, declinations and motion
// fractions (when asked for) of the last.
HORO_AVX2_CLONES void orbits_at(std::span<const float> T, std::span<Table<float, 9>* const> positions,
                                Table<float, 7>* declinations, Table<float, 7>* motion_fractions,
                                std::int32_t trace_switch, std::vector<SolverNote>& notes) {
    const std::size_t instants = std::min(T.size(), kMaxInstants);
    const std::size_t n = 9 * instants;
    Lane o[kMaxLanes];
    Instant inst[kMaxInstants];
    for (std::size_t i = 0; i < instants; ++i) inst[i] = orbit_elements(T[i], o + 9 * i);
    Lanes tan_half_nu, r, u, l;
    Lanes sin_u{}, s{}, x{}, y{}, lambda{};
    anomaly_and_radius(o, n, trace_switch, notes, tan_half_nu, r);
    heliocentric_longitude(o, inst, n, tan_half_nu, u, sin_u, l);
    geocentric_longitude(n, l, r, sin_u, s, x, y, lambda);
    for (std::size_t i = 0; i < instants; ++i) {
        Table<float, 9>& pos = *positions[i];
        pos[1] = l[9 * i];
        for (int j = 2; j <= 9; ++j) pos[j] = lambda[9 * i + j - 1];
    }
    declinations_and_fractions(o, inst, instants, l, r, s, x, y, lambda, declinations,
                               motion_fractions);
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
