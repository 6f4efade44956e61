// Reading the JSON object horo writes for one person (horo --json): the only place the web
// program knows its keys. Every reader is tolerant: a key that is missing, or of another
// type, gives an empty value, never an exception.
//
// The keys read (schema/horo.schema.json):
//   accepted, errors [{field, value, reason}]
//   input.name, input.place
//   time.ist_date, time.ist_time, time.weekday_name, time.ayanamsa_dms,
//   time.sunrise_hm, time.sunset_hm, time.sidereal_time_hms
//   thithi (its number), paksha
//   bodies.<NAME>: deg, min, nakshatra_name, pada, ruler, retrograde; input.show_outer
//   square_charts.<rasi|navamsa|bhava>: {sign name: [body names]}
//   dasas.periods [{lord, end_date.date, bhuktis [{lord, end_date.date}]}]
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "web/service.h"

namespace web {

struct LongitudeRow {
    std::string body;       // "SURY"
    std::string longitude;  // sidereal, DDD:MM as the sheet prints it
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

// sign name ("MESHA") -> the body names in it
using ChartSigns = std::map<std::string, std::vector<std::string>>;

// Whether the text is a JSON object at all.
bool is_json_object(const std::string& json);
// The rejections of a refused person; nothing when it was accepted.
std::optional<Rejections> read_rejections(const std::string& json);
SheetHeader read_header(const std::string& json);
std::vector<LongitudeRow> read_longitudes(const std::string& json);
std::vector<DasaRow> read_dasas(const std::string& json);
// "rasi", "navamsa", "bhava": the signs that hold bodies; empty when the chart is not there.
ChartSigns read_chart(const std::string& json, const std::string& chart);

// [D, M, S] (or [H, M, S]) as the sheet prints them: "D:MM:SS", or "D:MM" without seconds.
std::string sexagesimal(const std::vector<int>& parts, bool seconds);

}  // namespace web
