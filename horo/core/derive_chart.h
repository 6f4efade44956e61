// The derivation of the chart: from the values of the three stages to everything the
// sheets show (horo/chart/chart.h). Each routine takes what it needs by const reference
// and returns a value; derive_chart calls them in the order the sheets need them. One
// routine per file, named after it.
#pragma once

#include <cstdint>

#include "horo/chart/chart.h"
#include "horo/core/dasa_date.h"

namespace horo {

// The whole chart of one accepted person.
Chart derive_chart(const BirthData& birth, const TimeResults& time, const PlanetResults& planets);

// ---- First sheet -----------------------------------------------------------------------

// Ayanamsa, sunrise, sunset and sidereal time in degrees (hours), minutes and seconds.
SheetHeader sheet_header_of(const TimeResults& time);

// The place of one sidereal longitude among the nakshatras and signs.
struct StarPlace {
    std::int32_t deg = 0, min = 0;  // whole degrees 0..359 and minutes
    std::int32_t star = 0;          // nakshatra 1..27
    std::int32_t pada = 0;          // quarter 1..4
    std::int32_t lord = 0;          // body index of the nakshatra's lord
    std::int32_t sign = 0;          // 1..12
    std::int32_t navamsa = 0;       // navamsa sign 1..12
};
StarPlace star_of(float sidereal_longitude);

// The Moon's lunar day from its elongation from the Sun (sidereal longitudes).
struct Tithi {
    std::int32_t tithi = 0;   // 1..15, 16 for the new moon
    std::int32_t paksha = 0;  // 1 bright, 2 dark fortnight
};
Tithi tithi_of(float sun, float moon);

// The yoga 1..27 from the sum of the Sun's and Moon's sidereal longitudes.
std::int32_t yoga_of(float sun, float moon);

// star_of for the fourteen bodies, the tithi and yoga, and the retrograde bodies (show_outer
// 0 names Uranus, Neptune and Pluto on no retrograde line).
StarPositions star_positions_of(const PlanetResults& planets, std::int32_t show_outer);

// The twelve houses from the ascendant (body 10 of sidereal) and the midheaven, the house
// of every body, its BHAVA chart sign and residential strength.
Houses house_table_of(const Table<float, 14>& sidereal, float midheaven,
                      std::int32_t ascendant_sign);

// The RASI, NAVAMSA and BHAVA charts: bodies 1..10, or 1..14 when show_outer >= 1.
Table<SquareChart, 3> square_charts_of(const StarPositions& stars, const Houses& houses,
                                       std::int32_t show_outer);

// The Vimsottari dasas and bhuktis from the Moon's sidereal longitude and the birth date
// (day, month, four-digit year).
Dasas dasas_of(float moon, const Table<std::int32_t, 3>& birth_date);

// ---- Second sheet ----------------------------------------------------------------------

// The eight divisions (by DivisionKind) of a body at sidereal longitude L in sign s with
// navamsa sign navamsa.
Table<Division, kDivisions> divisions_of(float L, std::int32_t s, std::int32_t navamsa);

// The eight divisions of bodies 1..10 and the seven-division dignity of planets 1..7.
Saptavarga saptavarga_of(const Table<float, 14>& sidereal, const StarPositions& stars);

// Trine reduction, then same-lord reduction, of the bindus of signs 1..12 in place.
// occupied(s) is true when sign s holds one of the seven planets Sun..Saturn.
void reduce_bindus(Table<std::int32_t, 12>& bindus, const Table<bool, 12>& occupied);

// The bindus of the seven planets from the signs of the planets and the ascendant.
Ashtakavarga ashtakavarga_of(const StarPositions& stars);

// The aspect value, in sixtieths, cast by planet j (1..7) from longitude `from` on the
// point `to`, special aspects included.
float drishti_of(float to, float from, int j);

// The temporal strength of planets 1..7 before war and declination: the day or night,
// the Moon's phase value `elongation` (degrees, 0..180) by each planet's nature (1
// malefic, 2 benefic), and the lords of the third of the day, year, month, day and hour.
Table<float, 7> kala_bala_of(const TimeStage& time, const Table<std::int32_t, 7>& nature,
                             float elongation);

// The strengths of the houses from their middles (0..360), the planets' longitudes and
// natures (Mercury benefic) and the planets' shadbala ([1] Mercury benefic, [2] malefic).
Table<HouseStrength, 12> bhava_bala_of(const Table<float, 12>& middle,
                                       const Table<float, 14>& sidereal,
                                       const Table<std::int32_t, 7>& nature,
                                       const Table<Table<float, 7>, 2>& shadbala);

// The six-fold strengths of the planets and the strengths of the houses.
Shadbala shadbala_of(const PlanetResults& planets, const TimeStage& time,
                     const StarPositions& stars, const Houses& houses,
                     const Saptavarga& saptavarga);

}  // namespace horo
