// to_deg_min: splits degrees (or hours) into whole, minutes and seconds for printing.
//
//   x         value in degrees or hours
//   returns   whole = whole(x); r = (x - whole) * 59.99999; minutes = whole(r);
//             seconds = whole((r - minutes) * 59.99999)
//
// Notes
//   1. The factor is 59.99999, not 60, as the program has always used: 23.5 gives
//      23 29 59, not 23 30 0. Printed sheets depend on it.
//   2. Negative x gives all three parts negative (or zero).
//   3. r is a 32-bit real, rounded on assignment.
#include "horo/core/angles.h"

namespace horo {

DegMin to_deg_min(float x) {
    constexpr double kSixty = 59.99999;  // the program's minutes per degree
    DegMin out{};
    out.whole = whole_i32(x);
    const float r = static_cast<float>((static_cast<double>(x) - out.whole) * kSixty);
    out.minutes = whole_i32(r);
    out.seconds = whole_i32((static_cast<double>(r) - out.minutes) * kSixty);
    return out;
}

}  // namespace horo
