// solve_kepler: eccentric anomaly from Kepler's equation M = E - e sin E, in degrees.
//
//   j      orbit body (1 Sun .. 9 Pluto), for the trace and the message
//   M      mean anomaly, degrees
//   e      eccentricity
//   returns E by Newton's iteration from E = M:
//           E' = E + (M + e_deg sin E - E) / (1 - e cos E), e_deg = e / 0.017453292,
//           until the relative change c = (E - E') * 100 / E (per cent) is at most 1e-5
//
// Notes
//   1. With trace_switch > 0 every iteration prints j, n, E, E' and c on the screen.
//   2. After 10 iterations without convergence a message goes to the screen and the last
//      iterate is used all the same.
//   3. When the iterate E is exactly 0 (a mean anomaly of exactly 0) the relative change
//      is undefined; the Newton step from 0 is then exact (E' = 0), so the iterate is
//      taken as converged with c = 0.
//   4. Between 128 and 153 and between 256 and 305 degrees one float step of E is more
//      than 1e-5 per cent of it, so when the root lies near the middle of two float
//      values the iteration swings between them for ever. A change of at most one float
//      step is therefore converged too: no nearer 32-bit value exists, and no message
//      that the orbit failed is shown for a solution that is as good as it can be.
// Source: Meeus, Astronomical Formulae for Calculators, ch. 25 (second method).
#include <bit>
#include <cmath>
#include <cstdint>

#include "fmtio/fmtio.h"
#include "horo/core/angles.h"
#include "horo/core/core.h"
#include "horo/core/trace_switch.h"

namespace horo {

namespace {

// The distance from |x| to the next larger float (nextafter without the library call).
float float_step(float x) {
    const float a = std::fabs(x);
    const float up = std::bit_cast<float>(std::bit_cast<std::uint32_t>(a) + 1u);
    return up - a;
}

}  // namespace

float solve_kepler(std::int32_t j, float M, float e) {
    static const fmtio::Format trace_line("(1X,2I3,3F16.7)");
    static const fmtio::Format not_converged(
        "(1X,'FOR J = ',I1,', NOT CONVERGED IN 10 ITERATIONS')");
    constexpr std::int32_t kMaxIterations = 10;
    constexpr double kRelativeChangePercent = 1e-05;

    const float e_deg = static_cast<float>(e / kRadPerDeg);
    float E = M;
    std::int32_t n = 0;
    for (;;) {
        const float E1 = static_cast<float>(
            E + (static_cast<double>(M) + static_cast<double>(e_deg) * sind(E) - E) /
                    (1.0 - static_cast<double>(e) * cosd(E)));
        n = n + 1;
        const float c =
            E == 0.0f ? 0.0f : static_cast<float>((static_cast<double>(E) - E1) * 100.0 / E);
        if (trace_switch > 0) fmtio::write_record(kScreenUnit, trace_line, j, n, E, E1, c);
        const float one_step = float_step(E);
        if (std::fabs(c) <= kRelativeChangePercent ||
            std::fabs(static_cast<double>(E1) - E) <= one_step)
            return E1;
        if (n >= kMaxIterations) {
            fmtio::write_record(kScreenUnit, not_converged, j);
            return E1;
        }
        E = E1;
    }
}

}  // namespace horo
