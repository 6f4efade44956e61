// write_person: the input, the verdict and the times of one person; the sheets' values
// come from write_first_sheet and write_second_sheet.
#include "horo/json/person_json.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace horo::json {

namespace {

// Indexed by body number less 1, so the order is part of the data: body 1 is SURY and body 14 is
// GULI. The names are written unescaped as keys and symbols, so they must stay free of quotes and
// backslashes.
constexpr std::array<std::string_view, 14> kBodyNames{
    "SURY", "CHAN", "KUJA", "BUDH", "GURU", "SUKR", "SANI",
    "RAHU", "KETU", "LAGN", "URAN", "NEPT", "PLUT", "GULI"};
constexpr std::array<std::string_view, 12> kSignNames{
    "MESHA", "RISHABA", "MITHUNA", "KATAKA", "SIMHA", "KANYA",
    "THULA", "VRICHIKA", "DHANUS", "MAKARA", "KUMBHA", "MEENA"};
constexpr std::array<std::string_view, 27> kStarNames{
    "ASWINI",   "BHARANI",  "KRITHIKA", "ROHINI",   "MRIGSIRA", "ARUDRA",   "PUNARVAS",
    "PUSHYAMI", "ASLESHA",  "MAKHA",    "PUBBA",    "UTTARA",   "HASTHA",   "CHITRA",
    "SWATHI",   "VISAKHA",  "ANURADHA", "JYESHTA",  "MOOLA",    "PURVSADA", "UTRASADA",
    "SHRAVANA", "DHANISTA", "SATABISA", "PURVBDRA", "UTRABDRA", "REVATHI"};
// Counted from Sunday as 1.
constexpr std::array<std::string_view, 7> kWeekdays{
    "SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

// A field of the sheet without its padding.
template <auto N>
std::string text_of(const Table<TextCell, N>& cells) {
    // Joins the cells, numbered from 1, and then drops the blanks at the end. Blanks inside the
    // text stay. If the whole field is blank, find_last_not_of gives npos and the result is empty.
    // For "RAVI  " the last letter is at 3, so four characters are kept.
    std::string s;
    for (int i = 1; i <= static_cast<int>(N); ++i) s += cells[i].view();
    const auto end = s.find_last_not_of(' ');
    s.resize(end == std::string::npos ? 0 : end + 1);
    return s;
}

// Value and reason may quote what was typed or read from a file, so they go through text_field,
// which escapes them, and not through symbol_field.
void write_issue(JsonWriter& w, std::string_view field, std::string_view value,
                 std::string_view reason) {
    w.begin_object();
    w.text_field("field", field);
    w.text_field("value", value);
    w.text_field("reason", reason);
    w.end_object();
}

// Writes just the elements. The caller opens and closes the array, which lets write_person add
// solver notes after the warnings.
void write_issues(JsonWriter& w, const std::vector<input::FieldIssue>& issues) {
    for (const input::FieldIssue& i : issues) write_issue(w, i.field, i.value, i.reason);
}

void write_source(JsonWriter& w, const Source& source) {
    w.key("source");
    w.begin_object();
    // An empty file name marks a person entered in the dialogue. There is then no line to give,
    // and the "file" and "line" keys are absent rather than null.
    if (source.file.empty()) {
        w.symbol_field("kind", "dialogue");
    } else {
        w.symbol_field("kind", "file");
        w.text_field("file", source.file);
        w.field("line", source.line);
    }
    w.end_object();
}

// Gives the date, time and place in the parts they were typed in, before any conversion. It needs
// no chart, so a rejected person's input is reported too.
void write_input(JsonWriter& w, const BirthData& b) {
    const TypedBirthData& t = b.typed;
    w.key("input");
    w.begin_object();
    w.text_field("name", text_of(b.native_name));
    w.text_field("place", text_of(b.birth_place));
    w.field("day", t.day);
    w.field("month", t.month);
    w.field("year", t.year);
    w.field("time_hours", t.time_hours);
    w.field("time_minutes", t.time_minutes);
    w.field("time_form", t.time_form);
    w.field("latitude_degrees", t.lat_degrees);
    w.field("latitude_minutes", t.lat_minutes);
    w.field("longitude_degrees", t.long_degrees);
    w.field("longitude_minutes", t.long_minutes);
    w.field("report_option", b.report_option);
    w.field("show_outer", b.show_outer);
    w.field("ayanamsa_choice", b.ayanamsa_choice);
    w.field("trace_switch", b.trace_switch);
    w.end_object();
}

void deg_min_field(JsonWriter& w, std::string_view key, const DegMin& dm) {
    w.key(key);
    write_deg_min(w, dm);
}

// The times of the header and the instant the positions are computed for.
void write_time(JsonWriter& w, const Chart& c) {
    const TimeResults& t = c.time;
    const TimeStage& s = t.stage;
    char hm[16];
    // Hours and minutes of two digits take six characters with the closing null, so hm has room to
    // spare. The result is digits and a colon, plain enough for symbol_field.
    std::snprintf(hm, sizeof hm, "%02d:%02d", static_cast<int>(t.time_hours),
                  static_cast<int>(t.time_minutes));
    w.key("time");
    w.begin_object();
    // birth_date holds day, month and year at 1, 2 and 3, and iso_date takes them the other way
    // round.
    w.symbol_field("ist_date", iso_date(t.birth_date[3], t.birth_date[2], t.birth_date[1]).view());
    w.symbol_field("ist_time", hm);
    w.field("ist_hours", t.birth_time);
    w.field("universal_time_hours", s.universal_time);
    // The Julian day below is derived from this same value: T = 0.5 gives 2415020.0 + 18262.5 =
    // 2433282.5.
    w.field("t_centuries", s.birth_centuries);
    // T counts Julian centuries from 1900 January 0.5, Universal Time (JD 2415020.0).
    w.field("julian_day_ut", 2415020.0 + 36525.0 * static_cast<double>(s.birth_centuries));
    w.field("latitude", t.latitude);
    w.field("longitude", t.longitude);
    w.field("weekday", s.weekday);
    // The index is not checked here, so weekday must be 1 to 7.
    w.symbol_field("weekday_name", kWeekdays[s.weekday - 1]);
    w.field("day_part", s.day_part);
    w.field("hora", s.hora);
    w.field("local_mean_time", s.local_mean_time);
    w.field("ayanamsa", s.ayanamsa);
    // From here on several values come in pairs: the decimal number from the time stage or
    // results, then the split form kept for the sheet's header.
    deg_min_field(w, "ayanamsa_dms", c.header.ayanamsa);
    w.field("sidereal_time", s.sidereal_time);
    deg_min_field(w, "sidereal_time_hms", c.header.sidereal_time);
    w.field("sunrise", t.sunrise);
    deg_min_field(w, "sunrise_hm", c.header.sunrise);
    w.field("sunset", t.sunset);
    deg_min_field(w, "sunset_hm", c.header.sunset);
    w.field("obliquity", s.obliquity);
    w.end_object();
}

// Puts `v` (0 <= v) in `width` digits or more, zeros in front.
char* padded(char* p, std::int32_t v, int width) {
    // Enough for any std::int32_t, which has at most ten digits when not negative.
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    // The width is a minimum: 8 in width 2 becomes 08, while 12345 in width 4 keeps its five
    // digits.
    for (int n = static_cast<int>(end - digits); n < width; ++n) *p++ = '0';
    for (const char* d = digits; d != end; ++d) *p++ = *d;
    // The place after the last digit, so that iso_date can go on writing from there. No null is
    // added here.
    return p;
}

}  // namespace

IsoDate iso_date(std::int32_t y, std::int32_t m, std::int32_t d) {
    IsoDate date{};
    // padded takes no negative numbers and checks no bounds, so odd dates go through snprintf,
    // which stops at the size of text and always ends it with a null. Ordinary ones take the
    // direct way below: 1947, 8, 15 gives 1947-08-15.
    if (y < 0 || m < 0 || d < 0 || m > 99 || d > 99) {
        std::snprintf(date.text, sizeof date.text, "%04d-%02d-%02d", static_cast<int>(y),
                      static_cast<int>(m), static_cast<int>(d));
        return date;
    }
    char* p = padded(date.text, y, 4);
    *p++ = '-';
    p = padded(p, m, 2);
    *p++ = '-';
    *padded(p, d, 2) = '\0';
    return date;
}

// Numbers start at 1. For 0 or a number past the end, at() throws std::out_of_range, and the same
// holds for the two lookups below.
std::string_view body_name(int body) { return kBodyNames.at(body - 1); }
std::string_view sign_name(int sign) { return kSignNames.at(sign - 1); }
std::string_view nakshatra_name(int star) { return kStarNames.at(star - 1); }

// Writes a value without a key, as [whole, minutes, seconds]. Inside an object a key must be
// written first, as deg_min_field does.
void write_deg_min(JsonWriter& w, const DegMin& dm) {
    w.begin_array();
    w.value(dm.whole);
    w.value(dm.minutes);
    w.value(dm.seconds);
    w.end_array();
}

// A null chart means the person was not accepted. The line then ends after the errors and
// warnings, with no times or sheets. Source, input, verdict and both issue arrays are written in
// either case, and the arrays may be empty.
void write_person(JsonWriter& w, const Source& source, const BirthData& birth,
                  const Chart* chart, const std::vector<input::FieldIssue>& errors,
                  const std::vector<input::FieldIssue>& warnings) {
    w.begin_object();
    write_source(w, source);
    write_input(w, birth);
    w.field("accepted", chart != nullptr);
    w.key("errors");
    w.begin_array();
    write_issues(w, errors);
    w.end_array();
    w.key("warnings");
    w.begin_array();
    write_issues(w, warnings);
    // Solver notes join the warnings, so this must come before the array is closed. Notes of other
    // kinds than NotConverged are passed over.
    if (chart != nullptr)
        for (const SolverNote& n : chart->planets.solver_notes)
            if (n.kind == SolverNote::Kind::NotConverged) {
                // Kept in a variable because it serves as the value and again inside the reason.
                const std::string j = std::to_string(n.j);
                write_issue(w, "solver", j,
                            "FOR J = " + j + ", NOT CONVERGED IN 10 ITERATIONS");
            }
    w.end_array();
    if (chart != nullptr) {
        write_time(w, *chart);
        write_first_sheet(w, *chart);
        // For an accepted person the key is present even without a second sheet, with null as its
        // value. For a rejected one it is absent.
        w.key("second_sheet");
        if (chart->second_sheet)
            write_second_sheet(w, *chart);
        else
            w.null();
    }
    w.end_object();
}

// The same object as write_person, without a line end. The text is copied out because the writer
// and its buffer end with this function. A caller with many people can keep one JsonWriter and
// call write_person on it instead, which reuses the space.
std::string person_line(const Source& source, const BirthData& birth, const Chart* chart,
                        const std::vector<input::FieldIssue>& errors,
                        const std::vector<input::FieldIssue>& warnings) {
    JsonWriter w;
    write_person(w, source, birth, chart, errors, warnings);
    return std::string(w.text());
}

}  // namespace horo::json
