// The chart: one horoscope as values. It holds what the three stages returned (stages.h)
// and everything the sheets derive from them, each at the precision it was computed with
// (32-bit reals as float, whole numbers as 32-bit integers), so that the printed sheets,
// a machine-readable copy and drawn charts all come from the same numbers. derive_chart
// (horo/core) fills it; the report prints it and computes nothing.
//
// Indices are one-based as on the sheets: bodies 1..14 (see kBodies), signs 1..12 from
// MESHA, houses 1..12 from the ascendant's, nakshatras 1..27 from ASWINI, planets 1..7
// (Sun..Saturn) in the strength tables. Angles are degrees, times hours.
//
// The values of the second sheet (saptavarga, ashtakavarga, shadbala) are derived only
// when the sheet is printed (second_sheet); otherwise they are left zero.
#pragma once

#include <cstdint>

#include "horo/chart/deg_min.h"
#include "horo/chart/stages.h"

namespace horo {

// The numbers of the sheet's header block that are not already stage values.
struct SheetHeader {
    DegMin ayanamsa;  // degrees, minutes, seconds
    DegMin sunrise;   // local mean time, hours and minutes
    DegMin sunset;
    DegMin sidereal_time;  // hours, minutes, seconds
};

// Nakshatra, quarter, lord, sign and navamsa of the fourteen bodies; the Moon's lunar day
// and the yoga; the retrograde bodies.
struct StarPositions {
    Table<std::int32_t, 14> deg_of;        // whole degrees of the longitude, 0..359
    Table<std::int32_t, 14> min_of;        // minutes, 0..59 (factor 59.99999)
    Table<std::int32_t, 14> sign_degrees;  // whole degrees within the sign, 0..29
    Table<std::int32_t, 14> star_of;       // nakshatra, 1..27
    Table<std::int32_t, 14> pada_of;       // quarter within the nakshatra, 1..4
    Table<std::int32_t, 14> star_lord;     // body index of the nakshatra's lord, 1..9
    Table<std::int32_t, 14> sign;          // sign (rasi), 1..12
    Table<std::int32_t, 14> navamsa;       // navamsa sign, 1..12
    std::int32_t tithi = 0;                // 1..15 of the fortnight, 16 the new moon
    std::int32_t paksha = 0;               // 1 SUKLA (bright), 2 KRISHNA (dark)
    std::int32_t yoga = 0;                 // 1..27
    Table<bool, 14> retrograde;            // the body is in the planets' retrograde list
    std::int32_t retrograde_shown = 0;     // leading entries of the list the sheet names
};

// The houses (bhavas) by trisection of the quadrants.
struct Houses {
    float midheaven = 0;              // as used: raised by 360 when the ascendant is greater
    Table<float, 12> middles;         // house 1's is the ascendant; may pass 360
    Table<float, 13> starts;          // 13 = start of house 1 plus 360; may pass 360
    Table<float, 12> middles_circle;  // the middles reduced to 0 <= M < 360
    Table<float, 12> starts_circle;   // starts 1..12 reduced likewise
    Table<DegMin, 12> middles_dm;     // the reduced middles in degrees and minutes
    Table<DegMin, 12> starts_dm;
    Table<std::int32_t, 14> house_of;       // house of each body, 1..12
    Table<std::int32_t, 14> bhava_sign;     // sign shown for the body in the BHAVA chart
    Table<float, 14> residential_strength;  // 0 at a house start, 1 at the middle
};

// One south-Indian square chart as the text chart fills it: per sign the bodies of its
// box in the order they are placed (body order, at most ten, only the bodies shown).
struct SquareChart {
    Table<Table<std::int32_t, 10>, 12> bodies;  // body indices, 1..count of each sign
    Table<std::int32_t, 12> count;              // 0..10
};
enum SquareChartKind { kRasiChart = 1, kNavamsaChart = 2, kBhavaChart = 3 };

// A date of the dasa table: the calendar of twelve equal months, February of 28 days.
struct DasaDate {
    std::int32_t day = 0;         // 1..31
    std::int32_t month = 0;       // 1..12
    std::int32_t year = 0;        // whole year, four digits
    std::int32_t sheet_year = 0;  // as the bhukti columns print it: two digits from 100 on
};

struct Bhukti {
    std::int32_t lord = 0;  // body index 1..9
    float end = 0;          // fractional year
    DasaDate end_date;
};

struct Dasa {
    std::int32_t lord = 0;  // body index 1..9
    float start = 0;        // fractional years; the first dasa starts at birth
    float end = 0;
    std::int32_t first = 0;    // first bhukti listed (1..9); earlier ones ended before birth
    Table<Bhukti, 9> bhuktis;  // first..9; bhukti 9 ends with the dasa
};

// The Vimsottari periods: the balance of the dasa running at birth and eight dasas.
struct Dasas {
    std::int32_t birth_lord = 0;                   // body index of the dasa running at birth
    float balance = 0;                             // years of it still to run at birth
    std::int32_t years = 0, months = 0, days = 0;  // the balance as the heading prints it
    float birth_year = 0;                          // the birth date as a fractional year
    Table<Dasa, 8> dasas;
};

// One division of the saptavarga table: a sign, or (HORA, THRIMSAMSA) a lord only.
struct Division {
    std::int32_t sign = 0;  // 1..12, or 0 when the division gives a lord
    std::int32_t lord = 0;  // body index: the lord of the sign, or the lord given
};
enum DivisionKind {
    kRasi = 1,
    kHora,
    kDrekkana,
    kSaptamsa,
    kNavamsa,
    kDwadasamsa,
    kThrimsamsa,
    kDasamsa
};
constexpr int kDivisions = 8;
constexpr int kDivisionBodies = 10;  // Sun .. ascendant

struct Saptavarga {
    Table<Table<Division, kDivisions>, kDivisionBodies> divisions;  // [body][division]
    Table<float, 7> strength;  // seven-division dignity of planets 1..7, rupas
};

// The benefic points (bindus) of the seven planets in the twelve signs.
struct Ashtakavarga {
    Table<Table<std::int32_t, 12>, 7> raw;      // [planet][sign]
    Table<Table<std::int32_t, 12>, 7> reduced;  // after the trine and same-lord reductions
    Table<std::int32_t, 7> sign_pinda, planet_pinda, purified_pinda;
    Table<std::int32_t, 12> sarva_raw, sarva_reduced;  // sums over the planets
};

// One planet's row of the strengths table, rupas. Pairs are [1] with Mercury benefic,
// [2] with Mercury malefic (the sheet's bracketed figures).
struct PlanetStrength {
    float sthana = 0, dik = 0, chesta = 0, naisargika = 0;
    Table<float, 2> kala, drishti, shadbala, relative;
    float ishta = 0, kashta = 0, net = 0;
};

// One house's column of the bhava bala table, rupas.
struct HouseStrength {
    float dik = 0;
    Table<float, 2> adhipathi;  // the shadbala of the house's lord, both ways
    float drishti = 0;
    Table<float, 2> net;
};

struct Shadbala {
    std::int32_t moon_phase = 0;  // 1 waxing (the Moon benefic), 2 waning
    Table<PlanetStrength, 7> planets;
    Table<HouseStrength, 12> houses;
};

struct Chart {
    BirthData birth;
    TimeResults time;
    PlanetResults planets;

    SheetHeader header;
    StarPositions stars;
    Houses houses;
    Table<SquareChart, 3> square_charts;  // by SquareChartKind
    Dasas dasas;

    bool second_sheet = false;  // first option digit above 2
    Saptavarga saptavarga;
    Ashtakavarga ashtakavarga;
    Shadbala shadbala;
};

}  // namespace horo
