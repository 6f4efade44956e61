// A reader of comma-separated values as RFC 4180 has them: fields separated by commas,
// records by line ends (CRLF or LF); a field in double quotes may hold commas, line ends
// and doubled quotes (""), which stand for one. A UTF-8 byte-order mark at the very start
// is skipped, and so are empty lines (an empty line is not a record of one empty field).
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace horo::input {

struct CsvRecord {
    long line = 0;  // the line the record starts on, from 1
    std::vector<std::string> fields;
    // Why the record is malformed (a quote inside an unquoted field, text after a closing
    // quote, a quoted field still open at the end of the input), or empty. The fields are
    // still read, up to the end of the line, so the next record starts where it should.
    std::string error;
};

class CsvReader {
public:
    explicit CsvReader(std::istream& in) : in_(in) {}
    // The next record; false at the end of the input.
    bool next(CsvRecord& record);

private:
    int get();
    int peek();
    void unget(int c);
    void skip_byte_order_mark();
    // Reads one field into `out`; returns the character that ended it: ',', '\n' or EOF.
    int read_field(std::string& out, std::string& error);
    int read_quoted(std::string& out, std::string& error);

    std::istream& in_;
    std::string back_;  // characters read ahead and given back, the next last
    long line_ = 1;
    bool started_ = false;
};

}  // namespace horo::input
