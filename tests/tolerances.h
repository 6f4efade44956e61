// Named tolerances for comparing computed quantities, each with its reason.
#pragma once

namespace tol {

// One float step of a longitude near 360 degrees (2^-15 is about 3.05e-5).
inline constexpr double kFloatLongitudeDeg = 3.1e-5;

}  // namespace tol
