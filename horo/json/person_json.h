// One person as JSON (horo --json, one object a line): the input as read, whether it was
// accepted or the reasons it was not, and for an accepted person every value the sheets
// show, from the same chart they are printed from, at the precision it was computed with.
// The form is schema/horo.schema.json.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "horo/chart/chart.h"
#include "horo/input/birth_record.h"
#include "horo/json/json_writer.h"

namespace horo::json {

// Where a person came from: the dialogue (file empty) or a record of a batch file.
struct Source {
    std::string file;
    long line = 0;
};

// One person's object. `chart` is null for a rejected person (errors not empty).
void write_person(JsonWriter& w, const Source& source, const BirthData& birth,
                  const Chart* chart, const std::vector<input::FieldIssue>& errors,
                  const std::vector<input::FieldIssue>& warnings);
// The same as one line of text, without the line end.
std::string person_line(const Source& source, const BirthData& birth, const Chart* chart,
                        const std::vector<input::FieldIssue>& errors,
                        const std::vector<input::FieldIssue>& warnings);

// Parts of write_person, each in its own source: the first sheet's values as fields of
// the person's object, the second sheet as one object.
void write_first_sheet(JsonWriter& w, const Chart& chart);
void write_second_sheet(JsonWriter& w, const Chart& chart);

// The names the sheets use: bodies 1..14 (SURY..GULI), signs 1..12 (MESHA..MEENA),
// nakshatras 1..27 (ASWINI..REVATHI).
std::string_view body_name(int body);
std::string_view sign_name(int sign);
std::string_view nakshatra_name(int star);

// A date as YYYY-MM-DD (years of four digits and more, or signed).
struct IsoDate {
    char text[24];
    std::string_view view() const { return text; }
};
IsoDate iso_date(std::int32_t year, std::int32_t month, std::int32_t day);

// A value in degrees or hours as the sheet splits it: [whole, minutes, seconds].
void write_deg_min(JsonWriter& w, const DegMin& dm);

}  // namespace horo::json
