// person_json: the input, the verdict and the times of one person; the sheets' values
// come from first_sheet_json and second_sheet_json.
#include "horo/json/person_json.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace horo::json {

namespace {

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
constexpr std::array<std::string_view, 7> kWeekdays{
    "SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

std::string name_of(std::string_view s) {
    // A field of the sheet without its padding.
    const auto end = s.find_last_not_of(' ');
    return std::string(s.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

template <auto N>
std::string text_of(const Table<TextCell, N>& cells) {
    std::string s;
    for (int i = 1; i <= static_cast<int>(N); ++i) s += cells[i].view();
    return name_of(s);
}

nlohmann::json issues_json(const std::vector<input::FieldIssue>& issues) {
    nlohmann::json a = nlohmann::json::array();
    for (const input::FieldIssue& i : issues)
        a.push_back({{"field", i.field}, {"value", i.value}, {"reason", i.reason}});
    return a;
}

nlohmann::json input_json(const BirthData& b) {
    const TypedBirthData& t = b.typed;
    return {{"name", text_of(b.native_name)},
            {"place", text_of(b.birth_place)},
            {"day", t.day}, {"month", t.month}, {"year", t.year},
            {"time_hours", t.time_hours}, {"time_minutes", t.time_minutes},
            {"time_form", t.time_form},
            {"latitude_degrees", t.lat_degrees}, {"latitude_minutes", t.lat_minutes},
            {"longitude_degrees", t.long_degrees}, {"longitude_minutes", t.long_minutes},
            {"report_option", b.report_option}, {"show_outer", b.show_outer},
            {"ayanamsa_choice", b.ayanamsa_choice}, {"trace_switch", b.trace_switch}};
}

// The times of the header and the instant the positions are computed for.
nlohmann::json time_json(const Chart& c) {
    const TimeResults& t = c.time;
    const TimeStage& s = t.stage;
    char hm[16];
    std::snprintf(hm, sizeof hm, "%02d:%02d", static_cast<int>(t.time_hours),
                  static_cast<int>(t.time_minutes));
    // T counts Julian centuries from 1900 January 0.5, Universal Time (JD 2415020.0).
    const double jd = 2415020.0 + 36525.0 * static_cast<double>(s.birth_centuries);
    return {{"ist_date", iso_date(t.birth_date[3], t.birth_date[2], t.birth_date[1])},
            {"ist_time", hm},
            {"ist_hours", t.birth_time},
            {"universal_time_hours", s.universal_time},
            {"t_centuries", s.birth_centuries},
            {"julian_day_ut", jd},
            {"latitude", t.latitude},
            {"longitude", t.longitude},
            {"weekday", s.weekday},
            {"weekday_name", std::string(kWeekdays[s.weekday - 1])},
            {"day_part", s.day_part},
            {"hora", s.hora},
            {"local_mean_time", s.local_mean_time},
            {"ayanamsa", s.ayanamsa},
            {"ayanamsa_dms", deg_min_json(c.header.ayanamsa)},
            {"sidereal_time", s.sidereal_time},
            {"sidereal_time_hms", deg_min_json(c.header.sidereal_time)},
            {"sunrise", t.sunrise},
            {"sunrise_hm", deg_min_json(c.header.sunrise)},
            {"sunset", t.sunset},
            {"sunset_hm", deg_min_json(c.header.sunset)},
            {"obliquity", s.obliquity}};
}

}  // namespace

std::string iso_date(std::int32_t y, std::int32_t m, std::int32_t d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", static_cast<int>(y), static_cast<int>(m),
                  static_cast<int>(d));
    return buf;
}

std::string body_name(int body) { return std::string(kBodyNames.at(body - 1)); }
std::string sign_name(int sign) { return std::string(kSignNames.at(sign - 1)); }
std::string nakshatra_name(int star) { return std::string(kStarNames.at(star - 1)); }

nlohmann::json deg_min_json(const DegMin& dm) {
    return nlohmann::json::array({dm.whole, dm.minutes, dm.seconds});
}

nlohmann::json person_json(const Source& source, const BirthData& birth, const Chart* chart,
                           const std::vector<input::FieldIssue>& errors,
                           const std::vector<input::FieldIssue>& warnings) {
    nlohmann::json j;
    j["source"] = source.file.empty()
                      ? nlohmann::json({{"kind", "dialogue"}})
                      : nlohmann::json({{"kind", "file"}, {"file", source.file},
                                        {"line", source.line}});
    j["input"] = input_json(birth);
    j["accepted"] = chart != nullptr;
    j["errors"] = issues_json(errors);
    nlohmann::json w = issues_json(warnings);
    if (chart != nullptr) {
        for (const SolverNote& n : chart->planets.solver_notes)
            if (n.kind == SolverNote::Kind::NotConverged)
                w.push_back({{"field", "solver"}, {"value", std::to_string(n.j)},
                             {"reason", "FOR J = " + std::to_string(n.j) +
                                            ", NOT CONVERGED IN 10 ITERATIONS"}});
        j["time"] = time_json(*chart);
        j.update(first_sheet_json(*chart));
        j["second_sheet"] = chart->second_sheet ? second_sheet_json(*chart) : nlohmann::json();
    }
    j["warnings"] = w;
    return j;
}

}  // namespace horo::json
