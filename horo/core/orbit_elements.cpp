// orbit_elements: the mean elements of the nine orbit bodies of planet_positions at an
// instant, each a + b T, with the perturbations of Mars, Jupiter, Saturn, Uranus,
// Neptune and Pluto.
//
//   T        Julian centuries from 1900 January 0.5, Universal Time
//   lanes    out: orbit bodies 1..9 (1 Sun, 2 Mars, 3 Mercury, 4 Jupiter, 5 Venus,
//            6 Saturn, 7 Uranus, 8 Neptune, 9 Pluto): a, e, node, L, M
//   returns  T, the Mars term h of the heliocentric longitude, and the obliquity of the
//            declinations (23.45 - 0.013 T) as its sine and cosine
//
// Notes
//   1. Mars gets the terms of Jupiter's and the Earth's anomalies (delta on M and L, h on
//      the heliocentric longitude); Jupiter and Saturn the great-inequality terms in
//      V' = 5Q - 2P and zeta = Q - P; Uranus, Neptune and Pluto small empirical terms on
//      the mean longitude, fitted to the twentieth century.
//   2. The eccentricity rate is in units of 1e-7 per century.
// Source: Meeus, Astronomical Formulae for Calculators, ch. 23 and 25 (elements and
// perturbations), as the program has always used them.
#include "horo/core/orbit_elements.h"

#include <iterator>

#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo::orbit {

namespace {

// Mean elements of date, each a + b T; angles in degrees.
struct OrbitElements {
    float a;          // semi-major axis, AU
    float e0;         // eccentricity at 1900
    float e_rate;     // eccentricity change, 1e-7 per century
    float incl;       // inclination
    float node0;      // longitude of the ascending node at 1900
    float node_rate;  // per century
    float L0;         // mean longitude at 1900
    float L_rate;     // per century
    float M0;         // mean anomaly at 1900
    float M_rate;     // per century
};

static constexpr OrbitElements orbits[] = {
    // a          e0          e_rate   incl    node0    node_rate L0       L_rate     M0       M_rate
    {1.0f,       0.01675104f, -418.0f,  0.0f,   0.0f,    0.0f,    279.697f, 36000.77f,  358.476f, 35999.05f},   // 1 Sun
    {1.5236883f, 0.0933129f,  920.64f,  1.85f,  48.786f, 0.771f,  293.737f, 19141.695f, 319.519f, 19139.855f},  // 2 Mars
    {0.3870986f, 0.20561421f, 204.6f,   7.003f, 47.146f, 1.185f,  178.179f, 149474.06f, 102.279f, 149472.52f},  // 3 Mercury
    {5.202561f,  0.04833475f, 1641.8f,  1.309f, 99.443f, 1.01f,   238.049f, 3036.302f,  225.328f, 3034.692f},   // 4 Jupiter
    {0.7233316f, 0.00682069f, -477.4f,  3.394f, 75.78f,  0.9f,    342.767f, 58519.21f,  212.603f, 58517.805f},  // 5 Venus
    {9.554747f,  0.05589232f, -3455.0f, 2.493f, 112.79f, 0.873f,  266.564f, 1223.51f,   175.466f, 1221.551f},   // 6 Saturn
    {19.21814f,  0.0463444f,  -265.8f,  0.772f, 73.477f, 0.498f,  244.197f, 429.86f,    72.65f,   428.38f},     // 7 Uranus
    {30.10957f,  0.00899704f, 63.3f,    1.779f, 130.681f, 1.099f, 84.46f,   219.886f,   37.73f,   218.46f},     // 8 Neptune
    {39.51774f,  0.248644f,   0.0f,     17.15f, 108.9f,  1.3576f, 92.423f,  146.311f,   229.95f,  144.913f},    // 9 Pluto
};
static_assert(std::size(orbits) == 9);

// Perturbations of Jupiter and Saturn (degrees, or units of eccentricity and AU).
struct GreatInequality {
    float A_J, B_J, E_J;       // Jupiter: mean longitude, perihelion term, eccentricity
    float A_S, B_S, E_S, R_S;  // Saturn: the same and the semi-major axis
};

HORO_AVX2_CLONES GreatInequality great_inequality(float T) {
    const float V = T / 5.0 + 0.1;
    const float P = 237.476 + 3034.906 * T;
    const float Q = 265.917 + 1222.114 * T;
    const float Vp = 5.0 * Q - 2.0 * P;
    const float z = static_cast<double>(Q) - P;

    // Sines and cosines two at a time.
    const SinCosDeg2 V_2V = sincosd2(Vp, 2 * Vp);
    const SinCosDeg2 z_2z = sincosd2(z, 2 * z);
    const SinCosDeg2 z3_Q = sincosd2(3 * z, Q);
    const SinCosDeg Q2 = sincosd(2 * Q);
    const double sV = V_2V.a.sin, cV = V_2V.a.cos, s2V = V_2V.b.sin;
    const double sz = z_2z.a.sin, s2z = z_2z.b.sin, s3z = z3_Q.a.sin;
    const double cz = z_2z.a.cos, c2z = z_2z.b.cos, c3z = z3_Q.a.cos;
    const double sQ = z3_Q.b.sin, cQ = z3_Q.b.cos, s2Q = Q2.sin, c2Q = Q2.cos;
    const double v = V;

    GreatInequality g;
    g.A_J = (331 * sV - 64 * v * cV + 14 * sz + 18 * s2z + 7 * s3z +
             (7 * sz + 6 * s2z - 34 * cz) * sQ + (-36 * sz - 6 * cz - 7 * c2z) * cQ) /
            1000;
    g.B_J = (7 * sV - 20 * cV + (7 * sz + 34 * cz + 6 * c2z - 4) * sQ +
             (38 * sz + 6 * s2z - 7 * cz) * cQ - 5 * sz * s2Q + 6 * cz * c2Q) /
            1000;
    g.E_J = (36 * sV + 13 * cV + (-68 * sz - 11 * s2z + 13 * cz - 2) * sQ +
             (15 * sz + 60 * cz + 10 * c2z + 5 * c3z - 8) * cQ + (-10 * sz - 10 * cz) * s2Q +
             (-10 * sz + 5 * s2z + 10 * cz) * c2Q) /
            100000;
    g.A_S = (-814 * sV + 18 * v * sV - 10 * cV + 161 * v * cV + 8 * s2V - 149 * sz - 40 * s2z -
             15 * s3z - 6 * sQ + (9 * sz - 17 * s2z - 6 * s3z + 81 * cz + 15 * c2z) * sQ +
             (86 * sz + 25 * cz + 14 * c2z + 6 * c3z) * cQ + (6 * sz + 9 * s2z) * s2Q +
             (-5 * cz - 8 * c2z) * c2Q) /
            1000;
    g.B_S = (77 * sV + 45 * cV - 15 * v * cV - 7 * sz + (-76 * sz - 25 * s2z - 9 * s3z) * sQ +
             (-150 * cz + 27 * c2z + 10 * c3z - 73) * cQ + (-14 * sz - 8 * cz + 13 * c2z) * s2Q +
             (-14 * sz + 12 * s2z + 15 * cz - 13 * c2z) * c2Q) /
            1000;
    g.E_S = (-79 * sV + 26 * v * sV + 134 * cV + 12 * v * cV +
             (266 * cz - 47 * c2z - 19 * c3z + 124) * sQ +
             (-127 * sz - 42 * s2z - 15 * s3z - 13 * v * cz) * cQ +
             (22 * sz - 22 * s2z - 6 * s3z - 28 * cz + 20 * c2z) * s2Q +
             (-28 * sz - 16 * cz + 22 * c2z + 6 * c3z) * c2Q) /
            100000;
    g.R_S = (57 * sV + 293 * cV + 3363 * cz - 308 * c2z - 142 * c3z +
             (-281 * sz + 69 * s2z - 39 * s3z + 214 * cz - 100 * c2z - 64 * c3z + 110) * sQ +
             (221 * sz - 159 * s2z - 65 * s3z + 289 * cz + 217 * c2z - 89) * cQ +
             (-78 * cz + 50 * c2z) * s2Q - 86 * sz * c2Q) /
            100000;
    return g;
}

}  // namespace

const InclinationTrig& inclination_trig() {
    static const InclinationTrig t = [] {
        InclinationTrig r{};
        for (int j = 0; j < 9; ++j) {
            r.sin_i[j] = sind(orbits[j].incl);
            r.cos_i[j] = cosd(orbits[j].incl);
        }
        return r;
    }();
    return t;
}

// Steps 1 to 5.2 for the nine orbits at T: the elements with their perturbations.
HORO_AVX2_CLONES Instant orbit_elements(float T, Lane* lanes) {
    Instant in;
    const double Td = T;
    in.Td = Td;
    const float eps = 23.45 - 0.013 * Td;
    const SinCosDeg eps_sc = sincosd(eps);
    in.sin_eps = eps_sc.sin;
    in.cos_eps = eps_sc.cos;

    Table<float, 9> mean_anomaly;
    for (int j = 1; j <= 9; ++j) {
        const OrbitElements& o = orbits[j - 1];
        mean_anomaly[j] = norm360(o.M0 + static_cast<double>(o.M_rate) * Td);
    }

    // Mars: terms in the anomalies of Jupiter, Mars and the Earth (the Sun's).
    const float X = 3.0 * mean_anomaly[kJupiter] - 8.0 * mean_anomaly[kMars] +
                    4.0 * mean_anomaly[kSun];
    const float Z = static_cast<double>(mean_anomaly[kJupiter]) - mean_anomaly[kMars];
    const SinCosDeg2 X_Z1 = sincosd2(X, Z - 49.0);
    const SinCosDeg2 Z2_Z3 = sincosd2(mean_anomaly[kJupiter] + Z - 188.0, 2.0 * (Z - 96.0));
    const float mars_delta = 0.0113 * X_Z1.a.sin + 0.009 * X_Z1.a.cos;
    in.mars_h = (7.0 * X_Z1.b.cos + 6.0 * Z2_Z3.a.cos + 4.0 * Z2_Z3.b.cos) / 1000.0;

    const GreatInequality gi = great_inequality(T);

    for (int j = 1; j <= 9; ++j) {
        const OrbitElements& o = orbits[j - 1];
        float a = o.a;
        float e = o.e0 + o.e_rate * Td / 1e7;
        const float node = o.node0 + o.node_rate * Td;
        float L = norm360(o.L0 + static_cast<double>(o.L_rate) * Td);
        float M = mean_anomaly[j];

        switch (j) {
            case kMars:
                M = static_cast<double>(M) - mars_delta;
                L = static_cast<double>(L) - mars_delta;
                break;
            case kJupiter:
                L = static_cast<double>(L) + gi.A_J;
                e = static_cast<double>(e) + gi.E_J;
                M = static_cast<double>(M) - static_cast<double>(gi.B_J) / e + gi.A_J;
                break;
            case kSaturn:
                L = static_cast<double>(L) + gi.A_S;
                e = static_cast<double>(e) + gi.E_S;
                M = static_cast<double>(M) - static_cast<double>(gi.B_S) / e + gi.A_S;
                a = static_cast<double>(a) + gi.R_S;
                break;
            case kUranus:
                L = L - 0.166 * sind(L + 50.0) - 0.816;
                break;
            case kNeptune:
                L = L + 0.166 * (Td - 1.0) - 0.1 * sind(L / 2.0 - 90.0) + 0.6;
                break;
            case kPluto:
                L = L - 0.1 * sind(L);
                break;
            default:
                break;
        }
        Lane& lane = lanes[j - 1];
        lane.j = j;
        lane.a = a;
        lane.e = e;
        lane.node = node;
        lane.L = L;
        lane.M = M;
    }
    return in;
}

}  // namespace horo::orbit
