// The first stage of the orbits (planet_positions): the mean elements of the nine orbit
// bodies at an instant with their perturbations, and the sine and cosine of each orbit's
// inclination. Angles in degrees.
#pragma once

#include <cstdint>

#include "horo/core/angles.h"

namespace horo::orbit {

// Orbit bodies in the solver's order.
enum Body { kSun = 1, kMars, kMercury, kJupiter, kVenus, kSaturn, kUranus, kNeptune, kPluto };

// The elements of one orbit at one instant, perturbed, for the later stages.
struct Lane {
    std::int32_t j;  // orbit body
    float a, e, node, L, M;
};

// What an instant's orbits share.
struct Instant {
    double Td;
    float mars_h;
    double sin_eps, cos_eps;  // obliquity for the declinations
};

// Sine and cosine of each orbit's inclination, constant for the run.
struct InclinationTrig {
    float sin_i[9];
    float cos_i[9];
};

const InclinationTrig& inclination_trig();

// Steps 1 to 5.2 of the orbits at T: lanes[0..8] get the elements of orbit bodies 1..9
// with their perturbations; returns what the instant's orbits share. (Compiled for AVX2
// too, HORO_AVX2_CLONES; the loader's choice is behind this one name.)
Instant orbit_elements(float T, Lane* lanes);

}  // namespace horo::orbit
