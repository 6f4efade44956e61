// The lords (body indices) that several derivations share.
#pragma once

#include <cstdint>

#include "common/table.h"

namespace horo {

// Lord of each sign 1..12: KUJA SUKR BUDH CHAN SURY BUDH SUKR KUJA GURU SANI SANI GURU.
// The divisional charts score by it and the house strengths take the lord of a house's sign.
inline constexpr suite::Table<std::int32_t, 12> sign_lord{{3, 6, 4, 2, 1, 4, 6, 3, 5, 7, 7, 5}};

// Lord of the nakshatras 1..9, repeating every nine: Ketu, Venus, Sun, Moon, Mars, Rahu,
// Jupiter, Saturn, Mercury. The Vimsottari periods run through the same lords in the same
// order, so the cycle of dasas is this table: position p in it is also the nakshatra's
// place within its third of the zodiac.
inline constexpr suite::Table<std::int32_t, 9> star_lords{{9, 6, 1, 2, 3, 8, 5, 7, 4}};
inline constexpr const suite::Table<std::int32_t, 9>& dasa_order = star_lords;

}  // namespace horo
