/*
 * Splits a byte stream into CSV records, with quoted fields that may hold commas, doubled quotes
 * and line breaks. next() skips empty lines and calls read_field until a field ends in something
 * other than a comma. All reading goes through get, peek and unget, which share the bytes put back
 * in back_; get and unget also keep line_ in step. A fault is noted in the record's error and
 * reading continues to the record's end, so the next call starts on a fresh record.
 */
#include "horo/input/csv_reader.h"

namespace horo::input {

namespace {
constexpr int kEnd = std::char_traits<char>::eof();
}

int CsvReader::get() {
    int c;
    if (!back_.empty()) {
        // Bytes are returned as 0..255, so a byte 0xFF cannot be mistaken for kEnd.
        c = static_cast<unsigned char>(back_.back());
        back_.pop_back();
    } else {
        c = in_.rdbuf()->sbumpc();
    }
    if (c == '\n') ++line_;
    return c;
}

int CsvReader::peek() {
    return back_.empty() ? in_.rdbuf()->sgetc() : static_cast<unsigned char>(back_.back());
}

void CsvReader::unget(int c) {
    if (c == kEnd) return;
    if (c == '\n') --line_;
    back_.push_back(static_cast<char>(c));
}

// EF BB BF at the very start is skipped; anything else is data.
void CsvReader::skip_byte_order_mark() {
    const char bom[] = "\xEF\xBB\xBF";
    int got[3];
    int n = 0;
    while (n < 3 && (got[n] = get()) == static_cast<unsigned char>(bom[n]))
        ++n;
    if (n == 3) return;
    // back_ gives out its last byte first, so the bytes go back in reverse. got[n] is the one that
    // did not match and was read too, hence the start at n.
    for (int k = n; k >= 0; --k)
        unget(got[k]);
}

bool CsvReader::next(CsvRecord& record) {
    if (!started_) {
        started_ = true;
        skip_byte_order_mark();
    }
    // Empty lines are skipped, LF or CRLF.
    for (;;) {
        const int c = get();
        if (c == '\n') continue;
        if (c == '\r' && peek() == '\n') continue;
        unget(c);
        break;
    }
    if (peek() == kEnd) return false;
    record.line = line_;
    record.fields.clear();
    record.error.clear();
    for (;;) {
        std::string field;
        const int end = read_field(field, record.error);
        record.fields.push_back(std::move(field));
        // A comma promises another field, so "a," gives two, the second empty.
        if (end != ',') break;
    }
    return true;
}
int CsvReader::read_field(std::string& out, std::string& error) {
    if (peek() == '"') {
        get();
        return read_quoted(out, error);
    }
    for (;;) {
        const int c = get();
        if (c == kEnd || c == ',' || c == '\n') return c;
        if (c == '\r' && peek() == '\n') continue;  // the CR of CRLF
        if (c == '"' && error.empty())
            error =
                "a quote inside a field that does not start with one (quote the whole "
                "field and double the quote)";
        out.push_back(static_cast<char>(c));
    }
}

int CsvReader::read_quoted(std::string& out, std::string& error) {
    // Saved at the start, because line breaks inside the quotes move line_ on before a missing
    // quote is noticed at the end of the input.
    const long opened = line_;
    for (;;) {
        const int c = get();
        if (c == kEnd) {
            if (error.empty())
                error =
                    "the quoted field opened on line " + std::to_string(opened) + " is not closed";
            return kEnd;
        }
        if (c != '"') {
            out.push_back(static_cast<char>(c));
            continue;
        }
        if (peek() == '"') {  // a doubled quote
            get();
            out.push_back('"');
            continue;
        }
        break;  // the closing quote
    }
    // After the closing quote: a comma, a line end or the end.
    for (bool extra = false;;) {
        const int c = get();
        if (c == kEnd || c == ',' || c == '\n') return c;
        if (c == '\r' && peek() == '\n') continue;
        // The stray text is kept as well: "ab"c yields the field abc along with the error.
        if (!extra && error.empty()) error = "text after the closing quote of a field";
        extra = true;
        out.push_back(static_cast<char>(c));
    }
}

}  // namespace horo::input
