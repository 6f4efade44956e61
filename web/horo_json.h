// Reading the JSON object horo writes for one person (horo --json): the only place the web
// program knows its keys. Every reader is tolerant: a key that is missing, or of another
// type, gives an empty value, never an exception.
//
// The keys read:
//   accepted                      false for refused data, with
//   errors                        [{field, value, reason}]
//   name, place, weekday, thithi, paksha
//   ist.date, ist.time            the IST date and time of birth, YYYY-MM-DD and HH:MM
//   ayanamsa_deg, sidereal_time_hours, sunrise_hours, sunset_hours
//   bodies.<NAME>                 longitude_deg, nakshatra, pada, ruler, retrograde
//   charts.<rasi|navamsa|bhava>   {"<sign 1-12>": [body names]}
//   dasas                         [{lord, ends, bhuktis: [{lord, ends}]}], ends YYYY-MM-DD
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "web/service.h"

namespace web {

struct LongitudeRow {
    std::string body;       // "SURY"
    std::string longitude;  // sidereal, DDD:MM (minutes truncated, as the sheet prints them)
    std::string nakshatra;
    std::string pada;
    std::string ruler;
    bool retrograde = false;
};

struct Period {
    std::string lord;
    std::string ends;  // YYYY-MM-DD
};

struct DasaRow {
    Period dasa;
    std::vector<Period> bhuktis;
};

// sign (1-12) -> the body names in it
using ChartSigns = std::map<int, std::vector<std::string>>;

// Whether the text is a JSON object at all.
bool is_json_object(const std::string& json);
// The rejections of a refused person; nothing when it was accepted.
std::optional<Rejections> read_rejections(const std::string& json);
SheetHeader read_header(const std::string& json);
std::vector<LongitudeRow> read_longitudes(const std::string& json);
std::vector<DasaRow> read_dasas(const std::string& json);
// "rasi", "navamsa", "bhava": the signs that hold bodies; empty when the chart is not there.
ChartSigns read_chart(const std::string& json, const std::string& chart);

// Degrees, or hours, as D:MM:SS or D:MM, each part truncated.
std::string sexagesimal(double value, bool seconds);

}  // namespace web
