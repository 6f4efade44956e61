// One person as JSON (horo --json, one object a line): the input as read, whether it was
// accepted or the reasons it was not, and for an accepted person every value the sheets
// show, from the same chart they are printed from, at the precision it was computed with.
// The form is schema/horo.schema.json.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "horo/chart/chart.h"
#include "horo/input/birth_record.h"

namespace horo::json {

// Where a person came from: the dialogue (file empty) or a record of a batch file.
struct Source {
    std::string file;
    long line = 0;
};

// One person. `chart` is null for a rejected person (errors not empty).
nlohmann::json person_json(const Source& source, const BirthData& birth, const Chart* chart,
                           const std::vector<input::FieldIssue>& errors,
                           const std::vector<input::FieldIssue>& warnings);

// Parts of person_json, each in its own source.
nlohmann::json first_sheet_json(const Chart& chart);
nlohmann::json second_sheet_json(const Chart& chart);

// The names the sheets use: bodies 1..14 (SURY..GULI), signs 1..12 (MESHA..MEENA),
// nakshatras 1..27 (ASWINI..REVATHI).
std::string body_name(int body);
std::string sign_name(int sign);
std::string nakshatra_name(int star);
// YYYY-MM-DD.
std::string iso_date(std::int32_t year, std::int32_t month, std::int32_t day);
// A value in degrees or hours as the sheet splits it: [whole, minutes, seconds].
nlohmann::json deg_min_json(const DegMin& dm);

}  // namespace horo::json
