// enter_birth_data: the console dialogue for one person.
//
// Five prompts on the screen, five records from the keyboard: name (24 characters),
// place (16), date DDMMYYYY with the trace switch in column 9, time HHMM of Indian
// Standard Time with form 00 (or nazhi and vinadi after sunrise with form 99) followed
// by the three option digits, and latitude and longitude DDDDMMDDDDMM. Data that fail a
// range check are printed on the printer under "DATA ERRORS" and the dialogue starts
// again at the name; accepted data are returned as typed (the time stage converts them).
//
// Notes
//   1. End of input at the name prompt is the normal end of a run: the result is empty
//      and nothing is printed. End of input at a later prompt is an input error of the
//      record engine (it stops the program).
//   2. A field that is not a number (15/08/1947, a letter) is an input error of the
//      record engine too, and stops the program with its report, when the keyboard is a
//      file or a pipe (scripts rely on that). At a terminal the operator is told on
//      standard error which field it was and what to type, and the prompt is asked again.
//   3. Nothing of rejected data is kept: each person starts from an empty BirthData.
//   4. The nazhi count (at most 60) is checked with the others; it is the last check,
//      the one that once waited for the sunrise.
#include <cstdio>
#include <functional>

#include "fmtio/fmtio.h"
#include "horo/core/core.h"

namespace horo {

namespace {

// Prompts with `prompt` and reads one record with `record` into `items`. At a terminal a
// record that cannot be read is asked for again after a line on standard error naming
// the field and its form (`hint`); elsewhere the engine's stop report ends the run.
template <class... Items>
void ask(const fmtio::Format& prompt, const fmtio::Format& record, const char* hint,
         Items&... items) {
    for (;;) {
        fmtio::write_record(kScreenUnit, prompt);
        try {
            fmtio::read_record(kKeyboardUnit, record, items...);
            return;
        } catch (const fmtio::IoError& e) {
            if (e.kind() != fmtio::ErrorKind::DataFormat || !fmtio::unit_is_terminal(kKeyboardUnit))
                throw;
            std::fprintf(stderr, "horo: %s\n", hint);
        }
    }
}

// The five prompts and records of one person; false at the end of input at the name.
bool read_person(BirthData& p) {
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

    TypedBirthData& t = p.typed;
    fmtio::write_record(kScreenUnit, name_prompt);
    try {
        fmtio::read_record(kKeyboardUnit, text_record, p.native_name.all());
    } catch (const fmtio::IoError& e) {
        if (e.kind() == fmtio::ErrorKind::EndOfFile) return false;
        throw;
    }
    fmtio::write_record(kScreenUnit, place_prompt);
    fmtio::read_record(kKeyboardUnit, text_record, p.birth_place.all());
    ask(date_prompt, date_record, "date of birth: type 8 digits, DDMMYYYY", t.day, t.month,
        t.year, p.trace_switch);
    ask(time_prompt, time_record,
        "time of birth: type HHMM00 (IST) or NNVV99 (nazhi, vinadi), then three option digits",
        t.time_hours, t.time_minutes, t.time_form, p.report_option, p.show_outer,
        p.ayanamsa_choice);
    ask(position_prompt, position_record,
        "latitude and longitude: type DDDDMMDDDDMM (minus on the degrees for south or west)",
        t.lat_degrees, t.lat_minutes, t.long_degrees, t.long_minutes);
    return true;
}

}  // namespace

void print_data_errors(const TypedBirthData& t) {
    static const fmtio::Format data_errors("('  DATA ERRORS.   INPUT NEXT DATA' /9I5)");
    fmtio::write_record(kPrinterUnit, data_errors, t.day, t.month, t.year, t.time_hours,
                        t.time_minutes, t.lat_degrees, t.lat_minutes, t.long_degrees,
                        t.long_minutes);
}

bool passes_dialogue_checks(const TypedBirthData& t) {
    return birth_data_in_range(t) && !(t.time_form == 99 && t.time_hours > 60);
}

std::optional<BirthData> enter_birth_data() {
    return enter_birth_data([](const BirthData& p) { return passes_dialogue_checks(p.typed); });
}

std::optional<BirthData> enter_birth_data(const BirthCheck& check) {
    for (;;) {
        BirthData p;
        if (!read_person(p)) return std::nullopt;
        if (check(p)) return p;
        print_data_errors(p.typed);
    }
}

}  // namespace horo
