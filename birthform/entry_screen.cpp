#include "birthform/entry_screen.h"

#include <string>
#include <string_view>

#include "birthform/gmt.h"

namespace birthform {

using platform::screen::Attr;
using platform::screen::CellBuffer;
using platform::screen::Console;
using platform::screen::Field;
using platform::screen::FieldKind;

namespace {

// ---- Screen definitions ----------------------------------------------------------------

struct Text {
    int line;
    int column;
    std::string_view text;
    Attr attr;
};

// The texts of the entry form (and of the review form).
constexpr Text form_texts[] = {
    {3, 14, "HOROSCOPE DATA ENTRY SCREEN ", Attr::title},
    {5, 4, "Name: ", Attr::normal},
    {7, 4, "Place of birth: ", Attr::normal},
    {9, 4, "Latitude: ", Attr::normal},
    {9, 23, "Longitude ", Attr::normal},
    {12, 27, "IST ", Attr::heading},
    {12, 33, "GMT ", Attr::heading},
    {14, 19, "Day:", Attr::normal},
    {15, 17, "Month:", Attr::normal},
    {16, 18, "Year: ", Attr::normal},
    {17, 18, "Hour: ", Attr::normal},
    {18, 19, "Min:", Attr::normal},
    {20, 9, "Type '1'          ", Attr::normal},
    {22, 9, "and press Enter           ", Attr::instruction},
    {23, 9, "                            ", Attr::instruction},  // 28 blanks
    {24, 9, "                        ", Attr::instruction},      // 24 blanks
};

// Where a record field stands on the forms.
struct Place {
    int line;
    int column;
    Span span;
    FieldKind kind;
};

// The place of birth and its coordinates: from the city file, or typed one by one.
constexpr Place kPlace{7, 19, field::place, FieldKind::text};
constexpr Place kLatDeg{9, 14, field::lat_deg, FieldKind::digits};
constexpr Place kLatMin{9, 18, field::lat_min, FieldKind::digits};
constexpr Place kLatHemisphere{9, 21, field::lat_hemisphere, FieldKind::text};
constexpr Place kLongDeg{9, 33, field::long_deg, FieldKind::digits};
constexpr Place kLongMin{9, 37, field::long_min, FieldKind::digits};
constexpr Place kLongHemisphere{9, 40, field::long_hemisphere, FieldKind::text};
constexpr Place place_fields[] = {kPlace,   kLatDeg,  kLatMin,        kLatHemisphere,
                                  kLongDeg, kLongMin, kLongHemisphere};

// The fields accepted with the form, in the order the cursor visits them.
constexpr Place kName{5, 19, field::name, FieldKind::text};
constexpr Place kIstDay{14, 28, field::ist_day, FieldKind::digits};
constexpr Place kIstMonth{15, 28, field::ist_month, FieldKind::digits};
constexpr Place kIstYear{16, 28, field::ist_year, FieldKind::digits};
constexpr Place kIstHour{17, 28, field::ist_hour, FieldKind::digits};
constexpr Place kIstMinute{18, 28, field::ist_minute, FieldKind::digits};
constexpr Place kType{20, 29, field::type, FieldKind::digits};
constexpr Place input_fields[] = {kName, kIstDay, kIstMonth, kIstYear, kIstHour, kIstMinute, kType};

// The computed GMT fields, shown only.
constexpr Place gmt_fields[] = {
    {14, 34, field::gmt_day, FieldKind::digits},    {15, 34, field::gmt_month, FieldKind::digits},
    {16, 34, field::gmt_year, FieldKind::digits},   {17, 34, field::gmt_hour, FieldKind::digits},
    {18, 34, field::gmt_minute, FieldKind::digits},
};

// The city code prompt.
constexpr std::string_view kCodePrompt = "Please enter code of city of birth";
constexpr int kCodeLine = 20;
constexpr int kCodePromptColumn = 5;
constexpr int kCodeColumn = 50;
constexpr int kCodeWidth = 2;

// The city list.
constexpr int kCityRows = 24;
constexpr int kFirstListColumn = 43;
constexpr int kSecondListColumn = 62;

// Error lines.
constexpr int kErrorLine = 24;
constexpr int kErrorColumn = 52;
constexpr std::string_view kErrorBlank = "                             ";  // 29 blanks
constexpr std::string_view kDegreesMessage = "CORRECT RANGE FOR LAT/LONG IS  1-179        ";
constexpr std::string_view kMinutesMessage = "CORRECT RANGE 1-59    ";
constexpr std::string_view kNorthSouthMessage = "N OR S ONLY ALLOWED     ";
constexpr std::string_view kEastWestMessage = "E OR W ONLY ALLOWED     ";
constexpr std::string_view kDayMessage = "DAY NOT IN MONTH";
constexpr std::string_view kMonthMessage = "MONTH 1-12 ONLY";
constexpr std::string_view kYearMessage = "YEAR 1582-9999 ONLY";
constexpr std::string_view kHourMessage = "HOUR 0-23 OR 24:00 ONLY";
constexpr std::string_view kMinuteMessage = "MINUTE 0-59 ONLY";

// ---- Checks ----------------------------------------------------------------------------

// The first message says 1-179 but is cut at column 80 before the range; 0 is accepted.
constexpr int kMaxLatitude = 90;    // 90 only with 0 minutes
constexpr int kMaxLongitude = 180;  // 180 only with 0 minutes
constexpr int kMaxMinutes = 59;     // 0 accepted
constexpr int kMaxMonth = 12;
constexpr int kFirstYear = 1582;  // the first Gregorian year
constexpr int kMaxHour = 24;      // 24:00 accepted, the end of the day
constexpr int kMaxMinute = 59;

// Degrees beyond the limit, or at it with minutes.
bool beyond(const BirthRecord& r, Span degrees, Span minutes, int limit) {
    const int d = r.number(degrees);
    return d > limit || (d == limit && r.number(minutes) > 0);
}

struct Check {
    Place field;
    bool (*wrong)(const BirthRecord&);
    std::string_view message;  // empty: asked again with the error line blank
};

// One checking pass, in this order; the error line is blanked after the coordinates.
constexpr Check coordinate_checks[] = {
    {kLatDeg,
     [](const BirthRecord& r) { return beyond(r, field::lat_deg, field::lat_min, kMaxLatitude); },
     kDegreesMessage},
    {kLatMin, [](const BirthRecord& r) { return r.number(field::lat_min) > kMaxMinutes; },
     kMinutesMessage},
    {kLatHemisphere,
     [](const BirthRecord& r) {
         const char c = r.get(field::lat_hemisphere)[0];
         return c != 'N' && c != 'S';
     },
     kNorthSouthMessage},
    {kLongDeg,
     [](const BirthRecord& r) {
         return beyond(r, field::long_deg, field::long_min, kMaxLongitude);
     },
     kDegreesMessage},
    {kLongMin, [](const BirthRecord& r) { return r.number(field::long_min) > kMaxMinutes; },
     kMinutesMessage},
    {kLongHemisphere,
     [](const BirthRecord& r) {
         const char c = r.get(field::long_hemisphere)[0];
         return c != 'E' && c != 'W';
     },
     kEastWestMessage},
};
constexpr Check date_checks[] = {
    {kIstDay,
     [](const BirthRecord& r) {
         // Against the month's length when the month is one; a month still to be asked
         // again allows 31, and the next pass checks the day against the new month.
         const int d = r.number(field::ist_day);
         const int m = r.number(field::ist_month);
         const int year = r.number(field::ist_year);
         const int last = m >= 1 && m <= kMaxMonth ? days_in_month(m, year) : 31;
         return d == 0 || d > last;
     },
     kDayMessage},
    {kIstMonth,
     [](const BirthRecord& r) {
         const int m = r.number(field::ist_month);
         return m == 0 || m > kMaxMonth;
     },
     kMonthMessage},
    {kIstYear, [](const BirthRecord& r) { return r.number(field::ist_year) < kFirstYear; },
     kYearMessage},
    {kIstHour,
     [](const BirthRecord& r) { return beyond(r, field::ist_hour, field::ist_minute, kMaxHour); },
     kHourMessage},
    {kIstMinute, [](const BirthRecord& r) { return r.number(field::ist_minute) > kMaxMinute; },
     kMinuteMessage},
    {kType,
     [](const BirthRecord& r) {
         const char c = r.get(field::type)[0];
         return c != '1' && c != '2' && c != '3';
     },
     {}},
};

// A hemisphere typed in small letters stands for its capital.
void take_capital_hemispheres(BirthRecord& record) {
    for (const Span s : {field::lat_hemisphere, field::long_hemisphere}) {
        char& c = *record.at(s);
        if (c == 'n' || c == 's' || c == 'e' || c == 'w') c = static_cast<char>(c - 'a' + 'A');
    }
}

// ---- Drawing -----------------------------------------------------------------------------

Field make_field(BirthRecord& record, const Place& p, Attr attr = Attr::normal) {
    return Field{p.line, p.column, p.span.width, p.kind, attr, record.at(p.span)};
}

Attr field_attr(const Place& p, bool review) {
    if (p.span.offset == field::name.offset) return Attr::field;
    if (review && p.span.offset == field::place.offset) return Attr::field;
    return Attr::normal;
}

void draw_form(CellBuffer& screen, BirthRecord& record, bool review) {
    for (const Text& t : form_texts) screen.put(t.line, t.column, t.text, t.attr);
    for (const auto* group : {&place_fields, &input_fields}) {
        for (const Place& p : *group)
            show_field(screen, make_field(record, p, field_attr(p, review)));
    }
    for (const Place& p : gmt_fields) show_field(screen, make_field(record, p));
}

// The 2-digit city code typed at the prompt; the prompt line is blanked afterwards.
int ask_city_code(Console& console, CellBuffer& screen) {
    screen.put(kCodeLine, kCodePromptColumn, kCodePrompt);
    char code[kCodeWidth] = {'0', '0'};
    const Field f{kCodeLine, kCodeColumn, kCodeWidth, FieldKind::digits, Attr::normal, code};
    show_field(screen, f);
    accept_field(console, screen, f);
    // As the screen has always done it: this also blanks line 20 of the city list.
    screen.put(kCodeLine, 5, std::string(50, ' '));
    screen.put(kCodeLine, 40, std::string(33, ' '));
    return (code[0] - '0') * 10 + (code[1] - '0');
}

void copy_city(const std::string& city_record, BirthRecord& record) {
    record.set_text(field::place, city_field(city_record, city::name));
    record.set_text(field::lat_deg, city_field(city_record, city::lat_deg));
    record.set_text(field::lat_min, city_field(city_record, city::lat_min));
    record.set_text(field::lat_hemisphere, city_field(city_record, city::lat_hemisphere));
    record.set_text(field::long_deg, city_field(city_record, city::long_deg));
    record.set_text(field::long_min, city_field(city_record, city::long_min));
    record.set_text(field::long_hemisphere, city_field(city_record, city::long_hemisphere));
}

void run_checks(Console& console, CellBuffer& screen, BirthRecord& record, const auto& checks,
                int& errors) {
    for (const Check& c : checks) {
        if (!c.wrong(record)) continue;
        ++errors;
        // The first message is cut at column 80; a shorter one after it must not leave the
        // end of the longer one behind, so the line is blanked first.
        screen.put(kErrorLine, kErrorColumn, kErrorBlank);
        if (!c.message.empty()) screen.put(kErrorLine, kErrorColumn, c.message, Attr::error);
        accept_field(console, screen, make_field(record, c.field));
    }
}

}  // namespace

void show_city_list(CellBuffer& screen, const CityFile& cities) {
    auto city = cities.records().begin();
    const auto end = cities.records().end();
    // Each column is a table of 24 entries; an entry never filled shows blanks.
    for (const int column : {kFirstListColumn, kSecondListColumn}) {
        const std::string_view mark = column == kFirstListColumn ? "!" : "";
        for (int row = 1; row <= kCityRows; ++row) {
            std::string entry(mark);
            if (city != end) {
                entry += std::string(city_field(city->second, city::code)) + " " +
                         std::string(city_field(city->second, city::name));
                ++city;
            } else {
                entry += std::string(2 + 1 + 15, ' ');
            }
            screen.put(row, column, entry);
        }
    }
}

void show_entry_form(CellBuffer& screen, BirthRecord& record) {
    draw_form(screen, record, false);
}

void show_review_form(CellBuffer& screen, BirthRecord& record) {
    screen.clear();
    draw_form(screen, record, true);
    screen.set_cursor(CellBuffer::kLines, 1);
}

int checking_pass(Console& console, CellBuffer& screen, BirthRecord& record) {
    int errors = 0;
    take_capital_hemispheres(record);
    run_checks(console, screen, record, coordinate_checks, errors);
    screen.put(kErrorLine, kErrorColumn, kErrorBlank);
    run_checks(console, screen, record, date_checks, errors);
    return errors;
}

void fill_gmt(BirthRecord& record) {
    const Moment ist{record.number(field::ist_day), record.number(field::ist_month),
                     record.number(field::ist_year), record.number(field::ist_hour),
                     record.number(field::ist_minute)};
    const Moment gmt = gmt_from_ist(ist);
    record.set_number(field::gmt_day, gmt.day);
    record.set_number(field::gmt_month, gmt.month);
    record.set_number(field::gmt_year, gmt.year);
    record.set_number(field::gmt_hour, gmt.hour);
    record.set_number(field::gmt_minute, gmt.minute);
}

void enter_birth_data(Console& console, CellBuffer& screen, const CityFile& cities,
                      BirthRecord& record) {
    show_city_list(screen, cities);
    const int code = ask_city_code(console, screen);
    if (const std::string* city = cities.find(code)) {
        copy_city(*city, record);
        show_entry_form(screen, record);
    } else {
        show_entry_form(screen, record);
        for (const Place& p : place_fields) accept_field(console, screen, make_field(record, p));
    }
    Field form[std::size(input_fields)];
    for (std::size_t i = 0; i < std::size(input_fields); ++i) {
        form[i] = make_field(record, input_fields[i], field_attr(input_fields[i], false));
    }
    accept_form(console, screen, form);
    while (checking_pass(console, screen, record) > 0) {
    }
    fill_gmt(record);
    show_review_form(screen, record);
    console.show(screen);
}

}  // namespace birthform
