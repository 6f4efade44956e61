// The values that pass from stage to stage of one horoscope: what the operator typed, what
// the time stage derives from it and what the planets stage computes. Each stage takes what
// it needs by const reference and returns one of these; the chart (chart.h) holds them with
// everything the sheets derive from them. Angles are degrees and times decimal hours, stored
// as 32-bit reals (float) and evaluated in double.
#pragma once

#include <cstdint>
#include <vector>

#include "common/table.h"
#include "fmtio/fmtio.h"

namespace horo {

using fmtio::TextCell;
using suite::Table;

// Body index: 1 Sun, 2 Moon, 3 Mars, 4 Mercury, 5 Jupiter, 6 Venus, 7 Saturn, 8 Rahu,
// 9 Ketu, 10 ascendant, 11 Uranus, 12 Neptune, 13 Pluto, 14 Gulika.
constexpr int kBodies = 14;

// The 4-character body names in body order, from the one text the program stores them as.
inline Table<TextCell, 14> stored_planet_names() {
    constexpr auto names =
        fmtio::cells<14>("SURYCHANKUJABUDHGURUSUKRSANIRAHUKETULAGNURANNEPTPLUTGULI");
    Table<TextCell, 14> t;
    for (int i = 1; i <= kBodies; ++i) t[i] = names.c[i - 1];
    return t;
}

// The typed birth data, as read by the dialogue.
struct TypedBirthData {
    std::int32_t day = 0, month = 0, year = 0;
    std::int32_t time_hours = 0, time_minutes = 0, time_form = 0;
    std::int32_t lat_degrees = 0, lat_minutes = 0, long_degrees = 0, long_minutes = 0;
};

// One person as the operator gave them: the two text records, the typed numbers and the
// switches of the date and time records.
struct BirthData {
    Table<TextCell, 6> native_name;     // 24 characters of the name record
    Table<TextCell, 4> birth_place;     // 16 characters of the place record
    TypedBirthData typed;
    std::int32_t trace_switch = 0;      // ninth digit of the date record: trace the solver
    std::int32_t report_option = 0;     // first option digit: 0 80 columns, 1.. 132, 3.. sheet 2
    std::int32_t show_outer = 0;        // second option digit: Uranus, Neptune, Pluto shown
    std::int32_t ayanamsa_choice = 0;   // third option digit: 0 precessional, 1..9 linear
};

// Everything the time stage derives from accepted data (after the nazhi conversion).
struct TimeStage {
    float date_centuries = 0;
    std::int32_t weekday = 0;
    float universal_time = 0;
    float local_mean_time = 0;
    float ayanamsa = 0;
    float sidereal_time = 0;
    float obliquity = 0;
    float ascendant = 0;  // tropical
    float gulika = 0;     // tropical
    float midheaven = 0;  // sidereal
    float birth_centuries = 0;
    float day_count = 0;
    std::int32_t day_part = 0;
    std::int32_t hora = 0;
};

// What the time stage hands on for an accepted person.
struct TimeResults {
    Table<std::int32_t, 3> birth_date;  // day, month, year of IST, after the nazhi conversion
    float birth_time = 0;               // IST, hours, 0 <= t < 24
    std::int32_t time_hours = 0;        // the IST time of the sheet's header
    std::int32_t time_minutes = 0;
    float latitude = 0;                 // degrees, north positive
    float longitude = 0;                // degrees, east positive
    float sunrise = 0;                  // local mean time of the typed date, hours
    float sunset = 0;
    float sun_declination = 0;          // degrees, at 0 h UT of the typed date
    TimeStage stage;
    std::int32_t trace_switch = 0;      // BirthData's: the planets stage traces its solver
};

// A line the orbit solver has for the screen: one iteration of the trace, or the warning
// that an orbit did not converge in its iterations.
struct SolverNote {
    enum class Kind { Trace, NotConverged };
    Kind kind = Kind::Trace;
    std::int32_t j = 0;                 // orbit body (1 Sun .. 9 Pluto)
    std::int32_t n = 0;                 // iteration, for a trace line
    float E = 0, E1 = 0, c = 0;         // iterate, next iterate, change in percent (trace)
};

// What the planets stage computes.
struct PlanetResults {
    Table<float, 14> sidereal;          // all 14 bodies, 0 <= L < 360
    Table<float, 14> tropical;          // the same before the ayanamsa, 0 <= L < 360
    Table<std::int32_t, 8> retrograde_list;  // body indices in body order, the rest 0
    Table<float, 7> declinations;       // 1 Sun, 2 Moon, 3..7 Mars..Saturn
    Table<float, 7> motion_fractions;   // 0..1, bodies 1..7
    std::vector<SolverNote> solver_notes;  // in the order the solver had them
};

}  // namespace horo
