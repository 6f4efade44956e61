// People from a CSV batch (horo --batch): a header row naming the columns, in any order,
// then one person a record.
//
//   name       required   the name, UTF-8, cut to 24 bytes with a warning
//   date       required   YYYY-MM-DD
//   time       required   HH:MM of Indian Standard Time, or NN:VV nazhi after sunrise
//   latitude   required   decimal degrees with a sign or N/S, or DD:MM with N/S
//   longitude  required   the same with E/W
//   place      optional   the place, cut to 16 bytes with a warning (blank without it)
//   options    optional   the three option digits of the dialogue (000 without it)
//
// Column names are matched without regard to case or surrounding blanks. A column not in
// the list, a column named twice or a required one missing is a fault of the header, and
// no record is read. Each record is parsed (batch_fields.h) and then checked as the
// dialogue checks (check_birth_data); its errors and warnings stay with it, and the next
// record is read as usual.
#pragma once

#include <array>
#include <istream>
#include <vector>

#include "horo/input/birth_record.h"
#include "horo/input/csv_reader.h"
#include "horo/input/year_span.h"

namespace horo::input {

class BatchReader {
public:
    explicit BatchReader(std::istream& in, YearSpan years = kSheetYears);

    // What is wrong with the header (field "header"); empty when records follow.
    const std::vector<FieldIssue>& header_errors() const { return header_errors_; }

    // The next person; false at the end of the input (or after a faulty header).
    bool next(ReadRecord& out);

    enum Column { kName, kPlace, kDate, kTime, kLatitude, kLongitude, kOptions, kColumns };

private:
    void read_header();
    void parse_fields(const CsvRecord& csv, ReadRecord& out);

    CsvReader csv_;
    YearSpan years_;
    std::vector<FieldIssue> header_errors_;
    std::array<int, kColumns> position_{};  // the field index of each column, or -1
    std::size_t width_ = 0;                 // fields in the header
};

}  // namespace horo::input
