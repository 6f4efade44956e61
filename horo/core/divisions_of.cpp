// divisions_of: the eight divisions of the saptavarga table for one body.
//
//   L        sidereal longitude, degrees
//   s        the body's sign 1..12 (star_of)
//   navamsa  the body's navamsa sign (star_of)
//   returns  by DivisionKind, RASI .. DASAMSA: the sign of the division and its lord, or
//            for HORA and THRIMSAMSA the lord alone (sign 0)
//
// With x = L / 30 and d the degrees into the sign:
//   HORA        halves of a sign: the Sun's for the first half of an odd sign and the
//               second half of an even one, the Moon's otherwise
//   DREKKANA    thirds: the sign itself, the fifth and the ninth from it
//   SAPTAMSA    sevenths, counted on from Mesha through the zodiac
//   NAVAMSA     ninths (the navamsa sign)
//   DWADASAMSA  twelfths, counted from the sign itself
//   THRIMSAMSA  five unequal parts of each sign with a planet lord, the even sign's in
//               the reverse order of the odd sign's
//   DASAMSA     tenths, from the sign itself in an odd sign, from the ninth in an even one
//
// Notes
//   1. A THRIMSAMSA value on a limit belongs to the next part (5.0 degrees of Mesha is
//      SANI's part).
#include "horo/core/angles.h"
#include "horo/core/derive_chart.h"
#include "horo/core/lords.h"

namespace horo {

namespace {

// Lord of the HORA by mod_one_based(2x + 1, 4): SURY, CHAN, CHAN, SURY.
constexpr Table<std::int32_t, 4> hora_lord{{1, 2, 2, 1}};

// THRIMSAMSA parts over a double sign of 60 degrees (an odd sign then an even one): upper
// limits in degrees and the lord of each part.
constexpr Table<float, 10> trimsamsa_limits{{5, 10, 18, 25, 30, 35, 42, 50, 55, 60}};
constexpr Table<std::int32_t, 10> trimsamsa_lord{{3, 7, 5, 4, 6, 6, 4, 5, 7, 3}};

// A sign division: its sign and the sign's lord.
Division in_sign(std::int32_t sign) {
    return {sign, sign_lord[sign]};
}

}  // namespace

Table<Division, kDivisions> divisions_of(float L, std::int32_t s, std::int32_t navamsa) {
    const float x = static_cast<float>(L / 30.0);
    const float d = static_cast<float>(L - 30.0 * (s - 1));
    Table<Division, kDivisions> out;
    out[kRasi] = in_sign(s);
    out[kHora].lord = hora_lord[mod_one_based(static_cast<float>(2.0 * x + 1.0), 4)];
    out[kDrekkana] = in_sign(mod_one_based(static_cast<float>(s + 4.0 * whole(d / 10.0)), 12));
    out[kSaptamsa] = in_sign(mod_one_based(static_cast<float>(7.0 * x + 1.0), 12));
    out[kNavamsa] = in_sign(navamsa);
    out[kDwadasamsa] = in_sign(mod_one_based(static_cast<float>(12.0 * x + s), 12));

    const float y = static_cast<float>(L - 60.0 * whole(L / 60.0));
    int j = 1;
    while (j < trimsamsa_limits.size() && !(y < trimsamsa_limits[j])) ++j;  // note 1
    out[kThrimsamsa].lord = trimsamsa_lord[j];

    std::int32_t n = whole_i32(s + d / 3.0);
    if (s % 2 == 0) n += 8;
    const std::int32_t dasamsa = n % 12;
    out[kDasamsa] = in_sign(dasamsa <= 0 ? dasamsa + 12 : dasamsa);
    return out;
}

}  // namespace horo
