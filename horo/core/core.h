// The stages of one horoscope that the driver calls, and the routines of the time,
// ascendant and planetary stages they are built from. Angles are degrees and times
// decimal hours, stored as 32-bit reals (float) and evaluated in double.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "horo/chart/stages.h"
#include "horo/core/horo_data.h"
#include "common/table.h"

namespace horo {

// ---- The stages of one person ---------------------------------------------------------

// The birth-data dialogue (prompts on the screen, input from the keyboard, the error
// report of a rejected person on the printer). Returns the accepted data as typed, or
// nothing when the input ends at the name prompt (the normal end of a run).
[[nodiscard]] std::optional<BirthData> enter_birth_data();

// The dialogue with the caller's checks: `check` says whether the typed person is
// accepted (and may tell the operator why not); a rejected person's report goes to the
// printer as always and the dialogue starts again.
using BirthCheck = std::function<bool(const BirthData&)>;
[[nodiscard]] std::optional<BirthData> enter_birth_data(const BirthCheck& check);

// The dialogue's own checks: birth_data_in_range and at most 60 nazhi.
bool passes_dialogue_checks(const TypedBirthData& typed);

// The report of a rejected person on the printer: "DATA ERRORS.   INPUT NEXT DATA" and
// the nine typed numbers.
void print_data_errors(const TypedBirthData& typed);

// The time stage of accepted data: latitude and longitude, sunrise and sunset, the nazhi
// conversion (which may move the date), and the times and angles of TimeStage.
TimeResults time_stage(const BirthData& person);

// The planets stage: sidereal and tropical longitudes of all 14 bodies, the retrograde
// list, the declinations, the seven motion fractions and the orbit solver's notes.
PlanetResults compute_planets(const TimeResults& times);

// True when a planet at longitude p0 and, one hour later, p1 (degrees, 0..360) is
// retrograde: it did not move forward (a stationary planet counts), or it jumped forward
// by 358 degrees or more, which is a backward crossing of 0.
bool is_retrograde(float p0, float p1);

// ---- Birth data ----------------------------------------------------------------------


// Days of each month of `year` (February 29 in a Gregorian leap year).
Table<std::int32_t, 12> month_lengths(std::int32_t year);

// Checks 1 to 8 of the typed data, in their order: true when all pass.
bool birth_data_in_range(const TypedBirthData& typed);

// Signed decimal degrees from degrees and minutes; the sign is that of the degrees (so
// -000 30 gives +0.5: a zero degrees field has no sign).
float signed_degrees(std::int32_t degrees, std::int32_t minutes);

// Converts a time in nazhi and vinadi after sunrise (local mean time) at `longitude` to
// Indian Standard Time, moving the date by whole days until the time lies in 0 <= t < 24.
float nazhi_to_ist(std::int32_t nazhi, std::int32_t vinadi, float longitude, float sunrise,
                   Table<std::int32_t, 3>& birth_date);

// ---- Time stage ----------------------------------------------------------------------

struct DayNumber {
    float centuries;       // Julian centuries from 1900 January 0.5
    std::int32_t weekday;  // 1 Sunday .. 7 Saturday
};
DayNumber day_number(std::int32_t day, std::int32_t month, std::int32_t year, float hour);

struct SunRiseSet {
    float sunrise;      // local mean time, hours
    float sunset;       // local mean time, hours
    float declination;  // the Sun's, degrees, at 0 h Universal Time of the date
};
SunRiseSet sun_rise_set(std::int32_t day, std::int32_t month, std::int32_t year, float latitude);

float decimal_year(std::int32_t day, std::int32_t month, std::int32_t year);
float ayanamsa_precession(std::int32_t day, std::int32_t month, std::int32_t year);
float ayanamsa_linear(std::int32_t day, std::int32_t month, std::int32_t year);

// Local sidereal time in hours, 0 <= t < 24.
float sidereal_time_of(float date_centuries, float universal_time, float longitude);

// Obliquity of the ecliptic for the ascendant, midheaven and Gulika, degrees.
float obliquity_of(float date_centuries);

// Tropical ascendant, 0 <= A < 360, for local sidereal time t (hours), obliquity and
// geographic latitude (degrees).
float ascendant_of(float t, float obliquity, float latitude);

// Sidereal longitude of the tenth-house cusp.
float midheaven_of(float sidereal_time, float obliquity, float ayanamsa);

// Tropical longitude of Gulika.
float gulika_of(float birth_time, float sunrise, float sunset, std::int32_t weekday,
                float sidereal_time, float obliquity, float latitude);

struct DayPartHora {
    std::int32_t day_part;  // 1..3 thirds of the day, 4..6 of the night
    std::int32_t hora;      // 1..7
};
DayPartHora day_part_and_hora(float local_mean_time, float sunrise, float sunset,
                              std::int32_t weekday);

// The times and angles of TimeStage from the converted data (time_stage(person) without
// the sunrise and the nazhi conversion): birth_date and birth_time of Indian Standard
// Time, sunrise and sunset of the typed date.
TimeStage time_stage(const Table<std::int32_t, 3>& birth_date, float birth_time, float latitude,
                     float longitude, std::int32_t ayanamsa_choice, float sunrise, float sunset);

// ---- Planets ---------------------------------------------------------------------------

// Geocentric tropical longitudes of the nine orbit bodies (1 Sun, 2 Mars, 3 Mercury,
// 4 Jupiter, 5 Venus, 6 Saturn, 7 Uranus, 8 Neptune, 9 Pluto) at T; writes declinations
// 3..7 and motion fractions 3..7 (before reduction); the Kepler solver's notes are added
// to `notes` (trace notes when trace_switch > 0).
void planet_positions(float T, Table<float, 9>& positions, Table<float, 7>& declinations,
                      Table<float, 7>& motion_fractions, std::int32_t trace_switch,
                      std::vector<SolverNote>& notes);

// Both evaluations of compute_planets together: positions at T0 and at T1, declinations
// and motion fractions of T1, each value and note exactly as from planet_positions at T0
// and then at T1.
void planet_positions(float T0, float T1, Table<float, 9>& P0, Table<float, 9>& P1,
                      Table<float, 7>& declinations, Table<float, 7>& motion_fractions,
                      std::int32_t trace_switch, std::vector<SolverNote>& notes);

// Eccentric anomaly (degrees) of orbit body j for mean anomaly M (degrees) and
// eccentricity e, and whether the iteration converged. Adds a trace note per iteration
// when trace_switch > 0, and a NotConverged note when it did not converge; prints
// nothing.
struct KeplerSolution {
    float E;
    bool converged;  // false: 10 iterations without convergence; E is the last iterate
};
KeplerSolution solve_kepler(std::int32_t j, float M, float e, std::int32_t trace_switch,
                            std::vector<SolverNote>& notes);

// solve_kepler for several orbits at once (E out, the others in); the results and the
// notes are those of one call per orbit in their order. Returns how many orbits did not
// converge (their NotConverged notes name them).
struct KeplerOrbit {
    std::int32_t j;
    float M, e;
    float E;
};
std::size_t solve_kepler(std::span<KeplerOrbit> orbits, std::int32_t trace_switch,
                         std::vector<SolverNote>& notes);

struct MoonAndNode {
    float moon;         // tropical longitude, degrees (not reduced to 0..360)
    float node;         // mean ascending node (Rahu), degrees
    float declination;  // the Moon's, degrees
};
MoonAndNode moon_and_node(float T);

}  // namespace horo
