// enter_birth_data: the console dialogue for one person and the time stage.
//
// Five prompts on the screen, five records from the keyboard: name (24 characters),
// place (16), date DDMMYYYY with the trace switch in column 9, time HHMM of Indian
// Standard Time with form 00 (or nazhi and vinadi after sunrise with form 99) followed
// by the three option digits, and latitude and longitude DDDDMMDDDDMM. Data that fail a
// range check are printed on the printer under "DATA ERRORS" and the dialogue starts
// again at the name; accepted data go through the time stage (sunrise and sunset, the
// nazhi conversion, times, ayanamsa, sidereal time, ascendant, midheaven, Gulika) and the
// header of the sheet is printed.
//
// Notes
//   1. End of input at the name prompt is the normal end of a run: the result is false
//      and nothing is printed. End of input at a later prompt, or a field that is not a
//      number, is an input error of the record engine (it stops the program).
//   2. Nothing of rejected data is kept; every value handed on is set again for each
//      accepted person.
#include "fmtio/fmtio.h"
#include "horo/core/angles.h"
#include "horo/core/core.h"
#include "horo/core/trace_switch.h"

namespace horo {

bool enter_birth_data(const Table<TextCell, 14>& /*planet_names*/,
                      Table<std::int32_t, 3>& birth_date, float& ayanamsa,
                      Table<float, 14>& longitudes, float& birth_centuries, float& midheaven,
                      Table<TextCell, 6>& native_name, std::int32_t& report_option,
                      std::int32_t& show_outer, float& day_count, float& local_mean_time,
                      std::int32_t& day_part, std::int32_t& weekday, std::int32_t& hora,
                      Table<float, 7>& declinations, Table<TextCell, 4>& birth_place) {
    static const fmtio::Format name_prompt("(' NAME( 24 CHARACTERS MAXIMUM)')");
    static const fmtio::Format place_prompt("(' PLACE OF BIRTH( 16 CHARACTERS MAX)')");
    static const fmtio::Format date_prompt("(' DATE OF BIRTH(DDMMYYYY)')");
    static const fmtio::Format time_prompt(
        "(' TIME OF BIRTH-0000 TO 2400- (HHMM)'/                      "
        "' OR NAZHI,VINADI,FOLLOWED BY 99 (NNVV99)')");
    static const fmtio::Format position_prompt(
        "(' LATITUDE&LONGITUDE(DEG & MIN):DDDDMMDDDDMM ')");
    static const fmtio::Format text_record("(6A4)");
    static const fmtio::Format date_record("(2I2,I4,I1)");
    static const fmtio::Format time_record("(3I2,3I1)");
    static const fmtio::Format position_record("(2(I4,I2))");
    static const fmtio::Format data_errors("('  DATA ERRORS.   INPUT NEXT DATA' /9I5)");

    for (;;) {
        TypedBirthData typed;
        std::int32_t ayanamsa_choice = 0;

        fmtio::write_record(kScreenUnit, name_prompt);
        try {
            fmtio::read_record(kKeyboardUnit, text_record, native_name.all());
        } catch (const fmtio::IoError& e) {
            if (e.kind() == fmtio::ErrorKind::EndOfFile) return false;
            throw;
        }
        fmtio::write_record(kScreenUnit, place_prompt);
        fmtio::read_record(kKeyboardUnit, text_record, birth_place.all());
        fmtio::write_record(kScreenUnit, date_prompt);
        fmtio::read_record(kKeyboardUnit, date_record, typed.day, typed.month, typed.year,
                           trace_switch);
        fmtio::write_record(kScreenUnit, time_prompt);
        fmtio::read_record(kKeyboardUnit, time_record, typed.time_hours, typed.time_minutes,
                           typed.time_form, report_option, show_outer, ayanamsa_choice);
        float birth_time = static_cast<float>(typed.time_hours + typed.time_minutes / 60.0);
        fmtio::write_record(kScreenUnit, position_prompt);
        fmtio::read_record(kKeyboardUnit, position_record, typed.lat_degrees, typed.lat_minutes,
                           typed.long_degrees, typed.long_minutes);

        bool accepted = birth_data_in_range(typed);
        float latitude = 0, longitude = 0;
        SunRiseSet sun{};
        if (accepted) {
            latitude = signed_degrees(typed.lat_degrees, typed.lat_minutes);
            longitude = signed_degrees(typed.long_degrees, typed.long_minutes);
            sun = sun_rise_set(typed.day, typed.month, typed.year, latitude);
            if (typed.time_form == 99 && typed.time_hours > 60) accepted = false;
        }
        if (!accepted) {
            fmtio::write_record(kPrinterUnit, data_errors, typed.day, typed.month, typed.year,
                                typed.time_hours, typed.time_minutes, typed.lat_degrees,
                                typed.lat_minutes, typed.long_degrees, typed.long_minutes);
            continue;
        }

        declinations[1] = sun.declination;
        birth_date[1] = typed.day;
        birth_date[2] = typed.month;
        birth_date[3] = typed.year;
        std::int32_t time_hours = typed.time_hours;
        std::int32_t time_minutes = typed.time_minutes;
        if (typed.time_form == 99) {
            birth_time = nazhi_to_ist(typed.time_hours, typed.time_minutes, longitude,
                                      sun.sunrise, birth_date);
            const DegMin hm = to_deg_min(birth_time);
            time_hours = hm.whole;
            time_minutes = hm.minutes;
        }

        const TimeStage ts = time_stage(birth_date, birth_time, latitude, longitude,
                                        ayanamsa_choice, sun.sunrise, sun.sunset);
        weekday = ts.weekday;
        local_mean_time = ts.local_mean_time;
        ayanamsa = ts.ayanamsa;
        longitudes[10] = ts.ascendant;
        midheaven = ts.midheaven;
        longitudes[14] = ts.gulika;

        print_sheet_header(report_option, native_name, birth_date, weekday, time_hours,
                           time_minutes, birth_place, ayanamsa, sun.sunrise, sun.sunset,
                           ts.sidereal_time);

        birth_centuries = ts.birth_centuries;
        day_count = ts.day_count;
        day_part = ts.day_part;
        hora = ts.hora;
        return true;
    }
}

}  // namespace horo
