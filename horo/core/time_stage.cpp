// time_stage: from accepted birth data to the times and angles of the sheet.
//
// time_stage(person): the whole stage for a person whose data passed the dialogue's
// checks, in this order:
//   latitude and longitude   signed degrees from the typed degrees and minutes
//   sunrise, sunset          local mean time of the typed date, and the Sun's
//                            declination at 0 h UT of it
//   birth_time               HHMM of Indian Standard Time, or (time form 99) the nazhi
//                            and vinadi after sunrise converted to it, which may move
//                            the date a day; the header's hours and minutes are then the
//                            whole hours and minutes of the converted time
//   stage                    the values below
//
// time_stage(birth_date, birth_time, ...): the times and angles from the converted data:
//   birth_date        day, month, year of the civil (Indian Standard Time) birth date
//   birth_time        Indian Standard Time, hours, 0 <= t < 24
//   latitude, longitude  degrees, north and east positive
//   ayanamsa_choice   0 precessional formula, 1..9 linear formula
//   sunrise, sunset   local mean time of the typed date, hours
//   returns           the values below, in the order they are computed:
//     day number and weekday of 0 h UT of the date; universal_time = birth_time - 5.5
//     (may be negative: the date is not changed); local_mean_time = UT + longitude / 15
//     brought into 0..24; ayanamsa; local sidereal time; obliquity; the ascendant, the
//     midheaven and Gulika; birth_centuries = date_centuries + UT / 24 / 36525;
//     day_count = birth_centuries * 36525 + 26543; day part and hora.
#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {

TimeResults time_stage(const BirthData& person) {
    const TypedBirthData& typed = person.typed;
    TimeResults r;
    r.latitude = signed_degrees(typed.lat_degrees, typed.lat_minutes);
    r.longitude = signed_degrees(typed.long_degrees, typed.long_minutes);
    const SunRiseSet sun = sun_rise_set(typed.day, typed.month, typed.year, r.latitude);
    r.sunrise = sun.sunrise;
    r.sunset = sun.sunset;
    r.sun_declination = sun.declination;

    r.birth_date[1] = typed.day;
    r.birth_date[2] = typed.month;
    r.birth_date[3] = typed.year;
    r.time_hours = typed.time_hours;
    r.time_minutes = typed.time_minutes;
    r.birth_time = static_cast<float>(typed.time_hours + typed.time_minutes / 60.0);
    if (typed.time_form == 99) {
        r.birth_time = nazhi_to_ist(typed.time_hours, typed.time_minutes, r.longitude,
                                    sun.sunrise, r.birth_date);
        const DegMin hm = to_deg_min(r.birth_time);
        r.time_hours = hm.whole;
        r.time_minutes = hm.minutes;
    }
    r.stage = time_stage(r.birth_date, r.birth_time, r.latitude, r.longitude,
                         person.ayanamsa_choice, sun.sunrise, sun.sunset);
    r.trace_switch = person.trace_switch;
    return r;
}

TimeStage time_stage(const Table<std::int32_t, 3>& birth_date, float birth_time, float latitude,
                     float longitude, std::int32_t ayanamsa_choice, float sunrise, float sunset) {
    TimeStage ts;
    const DayNumber dn = day_number(birth_date[1], birth_date[2], birth_date[3], 0.0f);
    ts.date_centuries = dn.centuries;
    ts.weekday = dn.weekday;

    ts.universal_time = static_cast<float>(birth_time - 5.5);
    float lmt = static_cast<float>(ts.universal_time + longitude / 15.0);
    if (lmt < 0) lmt = static_cast<float>(lmt + 24.0);
    if (lmt > 24) lmt = static_cast<float>(lmt - 24.0);
    ts.local_mean_time = lmt;

    ts.ayanamsa = ayanamsa_choice == 0
                      ? ayanamsa_precession(birth_date[1], birth_date[2], birth_date[3])
                      : ayanamsa_linear(birth_date[1], birth_date[2], birth_date[3]);
    ts.sidereal_time = sidereal_time_of(ts.date_centuries, ts.universal_time, longitude);
    ts.obliquity = obliquity_of(ts.date_centuries);

    ts.ascendant = ascendant_of(ts.sidereal_time, ts.obliquity, latitude);
    ts.midheaven = midheaven_of(ts.sidereal_time, ts.obliquity, ts.ayanamsa);
    ts.gulika = gulika_of(birth_time, sunrise, sunset, ts.weekday, ts.sidereal_time,
                          ts.obliquity, latitude);

    // The instant: in the sheet's own years as it has always been made, the date's
    // centuries rounded to a float and the hours added to that. Past 2000 one float step of
    // the centuries doubles, and that double rounding reaches a whole step (0.07 degrees of
    // the Moon), so the wider years of --years round the instant once, from the day number.
    const std::int32_t year = birth_date[3];
    ts.birth_centuries =
        year >= 1800 && year <= 2000
            ? static_cast<float>(ts.date_centuries + ts.universal_time / 24.0 / 36525.0)
            : day_number(birth_date[1], birth_date[2], year, ts.universal_time).centuries;
    ts.day_count = static_cast<float>(ts.birth_centuries * 36525.0 + 26543.0);
    const DayPartHora dh = day_part_and_hora(ts.local_mean_time, sunrise, sunset, ts.weekday);
    ts.day_part = dh.day_part;
    ts.hora = dh.hora;
    return ts;
}

}  // namespace horo
