// Arbitrary bytes as a CSV batch (first byte even) or a SCREEN.DAT file (odd), with the
// sheet's years or a wider span. Every record is either refused, with each error and
// warning one line of text in valid UTF-8, or accepted as data the dialogue would accept:
// a name of 24 and a place of 16 bytes of valid UTF-8, and no rejection by its checks. Line
// numbers rise from record to record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "horo/input/batch_reader.h"
#include "horo/input/check_birth_data.h"
#include "horo/input/screen_dat_reader.h"
#include "horo/input/utf8_text.h"

namespace {

using namespace horo::input;

[[noreturn]] void fault(const char* what, const std::string& detail) {
    std::fprintf(stderr, "horo_batch: %s\n%s\n", what, detail.c_str());
    std::abort();
}

void check_line(const FieldIssue& issue) {
    const std::string line = error_line("people.csv", 1, issue);
    if (line.find_first_of("\r\n") != std::string::npos) fault("a line break in a message", line);
    if (first_invalid_utf8(line) != std::string::npos) fault("a message that is not UTF-8", line);
}

void check_record(const ReadRecord& r, long& last_line, YearSpan years) {
    if (r.line <= last_line) fault("line numbers do not rise", std::to_string(r.line));
    last_line = r.line;
    for (const FieldIssue& e : r.errors)
        check_line(e);
    for (const FieldIssue& w : r.warnings)
        check_line(w);
    if (!r.errors.empty()) return;
    const BirthRecord& b = r.birth;
    if (b.name.size() != kNameBytes || b.place.size() != kPlaceBytes)
        fault("a text field of the wrong width", b.name + "|" + b.place);
    if (first_invalid_utf8(b.name) != std::string::npos ||
        first_invalid_utf8(b.place) != std::string::npos)
        fault("a text field cut inside a character", b.name + "|" + b.place);
    if (!check_birth_data(b.typed, years).empty()) fault("accepted data the checks refuse", b.name);
    if (years == kSheetYears && !birth_data_in_range(b.typed))
        fault("accepted data out of range", b.name);
    const auto in_digit = [](std::int32_t d) { return d >= 0 && d <= 9; };
    if (!in_digit(b.options.report_option) || !in_digit(b.options.show_outer) ||
        !in_digit(b.options.ayanamsa_choice))
        fault("an option that is not a digit", b.name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const YearSpan years = data[0] & 2 ? kAccurateYears : kSheetYears;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    ReadRecord r;
    long last_line = 0;
    if (data[0] & 1) {
        ScreenDatReader reader(in, {3, 1, 0}, years);
        while (reader.next(r))
            check_record(r, last_line, years);
    } else {
        BatchReader reader(in, years);
        for (const FieldIssue& e : reader.header_errors())
            check_line(e);
        while (reader.next(r))
            check_record(r, last_line, years);
    }
    return 0;
}
