// People from the records birthform appends to SCREEN.DAT (horo --screen-dat): one
// 85-byte record a line (LF or CRLF; an empty line is skipped):
//
//   name 24, place 24, latitude degrees 3, minutes 2, N or S, longitude degrees 3,
//   minutes 2, E or W, IST day 2, month 2, year 4, hour 2, minute 2, then the GMT date
//   and time (12) and the type digit (1), which horo does not need.
//
// The name is kept as it is (24 bytes); the place is cut to the sheet's 16 bytes (at a
// character, with a warning when more than blanks is left out); the IST date and time are
// a clock time (form 00). The option digits, which the form does not ask for, are the
// same for every record. Each record is then checked as the dialogue checks.
#pragma once

#include <istream>

#include "horo/input/birth_record.h"
#include "horo/input/year_span.h"

namespace horo::input {

class ScreenDatReader {
public:
    ScreenDatReader(std::istream& in, OptionDigits options, YearSpan years = kSheetYears)
        : in_(in), options_(options), years_(years) {}

    // The next person; false at the end of the file.
    bool next(ReadRecord& out);

private:
    std::istream& in_;
    OptionDigits options_;
    YearSpan years_;
    long line_ = 0;
};

}  // namespace horo::input
