// A small program on the engine for the end-to-end tests of the devices. Each scenario
// connects units as the programs do and exercises one behaviour:
//   probe carriage          records with every carriage control on CON (6) and LPT1 (7)
//   probe dialogue          prompt on CON, read a name and a number, answer on LPT1, until
//                           the input ends at the name prompt (exit 0); a bad number stops
//   probe copy IN OUT       read the records of disk file IN, write them to disk file OUT
//   probe stop OUT          write OUT, then read a number from CON without closing OUT
#include "fmtio/fmtio.h"

#include <cstdio>
#include <string>

namespace {

using fmtio::Format;

int carriage() {
    fmtio::open_unit(6, "CON");
    fmtio::open_unit(7, "LPT1");
    static const Format blank("(' FIRST')");
    static const Format skip("('0AFTER A BLANK LINE')");
    static const Format page("('1NEW PAGE')");
    static const Format over("('+____')");
    static const Format retrograde("(/' PLANETS UNDER RETROGRESSION : ',5(A4,';')/)");
    static const Format empty("()");
    static const Format one_x("(1X)");
    const auto names = fmtio::cells<6>("KUJABUDHGURUSANIURANSUKR");
    for (int unit : {6, 7}) {
        fmtio::write_record(unit, blank);
        fmtio::write_record(unit, skip);
        fmtio::write_record(unit, page);
        fmtio::write_record(unit, over);
        fmtio::write_record(unit, retrograde, names.c);  // the last record begins with "SUKR"
        fmtio::write_record(unit, empty);
        fmtio::write_record(unit, one_x);
        fmtio::write_record(unit, blank);
    }
    return 0;
}

int dialogue() {
    fmtio::open_unit(5, "CON");
    fmtio::open_unit(6, "CON");
    fmtio::open_unit(7, "LPT1");
    static const Format ask_name("(' NAME( 24 CHARACTERS MAXIMUM)')");
    static const Format ask_number("(' NUMBER')");
    static const Format name_in("(6A4)");
    static const Format number_in("(I3)");
    static const Format answer("(1X,6A4,I5)");
    for (;;) {
        fmtio::TextCell name[6];
        std::int32_t number = 0;
        fmtio::write_record(6, ask_name);
        try {
            fmtio::read_record(5, name_in, name);
        } catch (const fmtio::IoError& e) {
            if (e.kind() == fmtio::ErrorKind::EndOfFile) return 0;
            throw;
        }
        fmtio::write_record(6, ask_number);
        fmtio::read_record(5, number_in, number);
        fmtio::write_record(7, answer, name, number);
    }
}

int copy(const char* in, const char* out) {
    fmtio::open_unit(1, in);
    fmtio::open_unit(2, out);
    static const Format line("(6A4)");
    for (;;) {
        fmtio::TextCell text[6];
        try {
            fmtio::read_record(1, line, text);
        } catch (const fmtio::IoError& e) {
            if (e.kind() == fmtio::ErrorKind::EndOfFile) break;
            throw;
        }
        fmtio::write_record(2, line, text);
    }
    fmtio::close_unit(2);
    return 0;
}

int stop(const char* out) {
    fmtio::open_unit(5, "CON");
    fmtio::open_unit(2, out);
    static const Format line("(' NEW CONTENT',I3)");
    static const Format number_in("(I3)");
    for (std::int32_t k = 0; k < 3; ++k) fmtio::write_record(2, line, k);
    std::int32_t number = 0;
    fmtio::read_record(5, number_in, number);
    return 0;  // the file is committed by run_main at the normal end
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    return fmtio::run_main([&] {
        if (what == "carriage") return carriage();
        if (what == "dialogue") return dialogue();
        if (what == "copy" && argc == 4) return copy(argv[2], argv[3]);
        if (what == "stop" && argc == 3) return stop(argv[2]);
        std::fputs("usage: probe carriage|dialogue|copy IN OUT|stop OUT\n", stderr);
        return 64;
    });
}
