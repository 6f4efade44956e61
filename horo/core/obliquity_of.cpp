// obliquity_of: mean obliquity of the ecliptic, degrees, for the ascendant, the
// midheaven and Gulika: 23.452293 - 0.0130125 T (T in centuries from 1900).
// Source: Newcomb, as in Meeus, Astronomical Formulae for Calculators, ch. 18.
#include "horo/core/core.h"

namespace horo {

float obliquity_of(float date_centuries) {
    return static_cast<float>(23.452293 - 0.0130125 * date_centuries);
}

}  // namespace horo
