#include "horo/input/screen_dat_reader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "horo/input/batch_fields.h"
#include "horo/input/check_birth_data.h"

namespace horo::input {

namespace {

// Where a field lies in a record: offset and width in bytes (birthform's layout; the
// tests read records made by birthform's own record code).
struct Span {
    int offset;
    int width;
};
constexpr int kRecordLength = 85;
namespace field {
constexpr Span name{0, 24};
constexpr Span place{24, 24};
constexpr Span lat_deg{48, 3};
constexpr Span lat_min{51, 2};
constexpr Span lat_hemisphere{53, 1};
constexpr Span long_deg{54, 3};
constexpr Span long_min{57, 2};
constexpr Span long_hemisphere{59, 1};
constexpr Span ist_day{60, 2};
constexpr Span ist_month{62, 2};
constexpr Span ist_year{64, 4};
constexpr Span ist_hour{68, 2};
constexpr Span ist_minute{70, 2};
// 72..83 the GMT date and time, 84 the type digit: not needed.
}  // namespace field

// One record's fields, and the names of those that did not parse.
struct Fields {
    std::string_view record;
    ReadRecord& out;
    std::vector<std::string> failed;

    std::string_view get(Span s) const {
        return record.substr(static_cast<std::size_t>(s.offset), static_cast<std::size_t>(s.width));
    }
    void fail(const char* name, std::string_view value, std::string reason) {
        out.errors.push_back({name, std::string(value), std::move(reason)});
        failed.emplace_back(name);
    }
    std::string columns(Span s) const {
        return "columns " + std::to_string(s.offset + 1) + "-" + std::to_string(s.offset + s.width);
    }
    // A digit field of the item `what` of `name`; false when it is not all digits.
    bool digits(const char* name, const char* what, Span s, std::int32_t& value) {
        const std::string_view d = get(s);
        value = 0;
        for (char c : d) {
            if (c < '0' || c > '9') {
                fail(name, d, quoted(d) + " is not digits (the " + what + ", " + columns(s) + ")");
                return false;
            }
            value = value * 10 + (c - '0');
        }
        return true;
    }
};

// Degrees, minutes and hemisphere, with the sign on the degrees as the dialogue has it.
void read_position(Fields& f, const char* name, Span deg, Span min, Span hemisphere, char plus,
                   char minus, std::int32_t& degrees, std::int32_t& minutes) {
    const char h =
        static_cast<char>(std::toupper(static_cast<unsigned char>(f.get(hemisphere)[0])));
    std::int32_t d = 0, m = 0;
    if (!f.digits(name, "degrees", deg, d) || !f.digits(name, "minutes", min, m)) return;
    if (h != plus && h != minus) {
        f.fail(name, f.get(hemisphere),
               quoted(f.get(hemisphere)) + " is neither " + plus + " nor " + minus + " (" +
                   f.columns(hemisphere) + ")");
        return;
    }
    // As DD:MM with its letter, so that a place less than a degree south or west is refused
    // as in a batch.
    const std::string typed = std::string(f.get(deg)) + ":" + std::string(f.get(min)) + h;
    if (MaybeIssue issue = parse_position(name, typed, plus, degrees, minutes)) {
        f.fail(name, typed, issue->reason);
    }
}

// A text field without the blanks that fill it.
std::string_view unpadded(std::string_view s) {
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

void read_fields(Fields& f, YearSpan years) {
    BirthRecord& b = f.out.birth;
    if (auto issue =
            parse_text("name", unpadded(f.get(field::name)), kNameBytes, b.name, f.out.warnings))
        f.fail("name", issue->value, issue->reason);
    if (auto issue = parse_text("place", unpadded(f.get(field::place)), kPlaceBytes, b.place,
                                f.out.warnings))
        f.fail("place", issue->value, issue->reason);
    read_position(f, "latitude", field::lat_deg, field::lat_min, field::lat_hemisphere, 'N', 'S',
                  b.typed.lat_degrees, b.typed.lat_minutes);
    read_position(f, "longitude", field::long_deg, field::long_min, field::long_hemisphere, 'E',
                  'W', b.typed.long_degrees, b.typed.long_minutes);
    TypedBirthData& t = b.typed;
    if (!f.digits("date", "IST day", field::ist_day, t.day) ||
        !f.digits("date", "IST month", field::ist_month, t.month) ||
        !f.digits("date", "IST year", field::ist_year, t.year))
        t.day = t.month = t.year = 0;
    if (!f.digits("time", "IST hour", field::ist_hour, t.time_hours) ||
        !f.digits("time", "IST minute", field::ist_minute, t.time_minutes))
        t.time_hours = t.time_minutes = 0;
    t.time_form = 0;
    for (FieldIssue& issue : check_birth_data(t, years)) {
        const std::string from = issue.field == "year" ? "date" : issue.field;
        if (std::find(f.failed.begin(), f.failed.end(), from) == f.failed.end())
            f.out.errors.push_back(std::move(issue));
    }
}

}  // namespace

bool ScreenDatReader::next(ReadRecord& out) {
    std::string line;
    for (;;) {
        if (!std::getline(in_, line)) return false;
        ++line_;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) break;
    }
    out = {};
    out.line = line_;
    out.birth.options = options_;
    if (line.size() != static_cast<std::size_t>(kRecordLength)) {
        out.errors.push_back({"record", "",
                              std::to_string(line.size()) +
                                  " bytes where a SCREEN.DAT record has " +
                                  std::to_string(kRecordLength)});
        return true;
    }
    Fields f{line, out, {}};
    read_fields(f, years_);
    return true;
}

}  // namespace horo::input
