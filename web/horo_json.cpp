#include "web/horo_json.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace web {

namespace {

using nlohmann::json;

// The bodies in the order of the sheet's longitude table.
constexpr const char* kBodies[] = {"SURY", "CHAN", "KUJA", "BUDH", "GURU", "SUKR", "SANI",
                                   "RAHU", "KETU", "LAGN", "URAN", "NEPT", "PLUT", "GULI"};

json parse(const std::string& text) {
    return json::parse(text, nullptr, false);
}

const json& at(const json& j, const char* key) {
    static const json none;
    if (!j.is_object()) return none;
    const auto it = j.find(key);
    return it == j.end() ? none : *it;
}

// A text, or a number written as text; empty otherwise.
std::string text(const json& j) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_number_integer()) return std::to_string(j.get<long long>());
    return {};
}

std::optional<double> number(const json& j) {
    if (!j.is_number()) return std::nullopt;
    return j.get<double>();
}

std::string angle(const json& j, bool seconds) {
    const std::optional<double> v = number(j);
    return v ? sexagesimal(*v, seconds) : std::string();
}

Period period(const json& j) {
    return {text(at(j, "lord")), text(at(j, "ends"))};
}

}  // namespace

std::string sexagesimal(double value, bool seconds) {
    const bool negative = value < 0;
    double v = std::fabs(value);
    const long whole = static_cast<long>(v);
    v = (v - static_cast<double>(whole)) * 60;
    const int minutes = static_cast<int>(v);
    const int secs = static_cast<int>((v - minutes) * 60);
    char out[48];
    if (seconds) {
        std::snprintf(out, sizeof out, "%s%ld:%02d:%02d", negative ? "-" : "", whole, minutes,
                      secs);
    } else {
        std::snprintf(out, sizeof out, "%s%ld:%02d", negative ? "-" : "", whole, minutes);
    }
    return out;
}

bool is_json_object(const std::string& json_text) {
    return parse(json_text).is_object();
}

std::optional<Rejections> read_rejections(const std::string& json_text) {
    const json j = parse(json_text);
    const json& accepted = at(j, "accepted");
    if (!accepted.is_boolean() || accepted.get<bool>()) return std::nullopt;
    Rejections out;
    const json& errors = at(j, "errors");
    if (errors.is_array()) {
        for (const json& e : errors) {
            out.push_back({text(at(e, "field")), text(at(e, "value")), text(at(e, "reason"))});
        }
    }
    return out;
}

SheetHeader read_header(const std::string& json_text) {
    const json j = parse(json_text);
    SheetHeader h;
    h.name = text(at(j, "name"));
    h.place = text(at(j, "place"));
    h.date = text(at(at(j, "ist"), "date"));
    h.time = text(at(at(j, "ist"), "time"));
    h.weekday = text(at(j, "weekday"));
    h.ayanamsa = angle(at(j, "ayanamsa_deg"), true);
    h.sunrise = angle(at(j, "sunrise_hours"), false);
    h.sunset = angle(at(j, "sunset_hours"), false);
    h.sidereal_time = angle(at(j, "sidereal_time_hours"), true);
    const json& moon = at(at(j, "bodies"), "CHAN");
    h.nakshatra = text(at(moon, "nakshatra"));
    h.pada = text(at(moon, "pada"));
    h.thithi = text(at(j, "thithi"));
    h.paksha = text(at(j, "paksha"));
    return h;
}

std::vector<LongitudeRow> read_longitudes(const std::string& json_text) {
    const json j = parse(json_text);
    const json& bodies = at(j, "bodies");
    std::vector<LongitudeRow> rows;
    for (const char* name : kBodies) {
        const json& b = at(bodies, name);
        if (!b.is_object()) continue;
        const json& retro = at(b, "retrograde");
        rows.push_back({name, angle(at(b, "longitude_deg"), false), text(at(b, "nakshatra")),
                        text(at(b, "pada")), text(at(b, "ruler")),
                        retro.is_boolean() && retro.get<bool>()});
    }
    return rows;
}

std::vector<DasaRow> read_dasas(const std::string& json_text) {
    const json j = parse(json_text);
    std::vector<DasaRow> rows;
    const json& dasas = at(j, "dasas");
    if (!dasas.is_array()) return rows;
    for (const json& d : dasas) {
        DasaRow row{period(d), {}};
        const json& bhuktis = at(d, "bhuktis");
        if (bhuktis.is_array()) {
            for (const json& b : bhuktis) row.bhuktis.push_back(period(b));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

ChartSigns read_chart(const std::string& json_text, const std::string& chart) {
    const json j = parse(json_text);
    ChartSigns signs;
    const json& c = at(at(j, "charts"), chart.c_str());
    if (!c.is_object()) return signs;
    for (int sign = 1; sign <= 12; ++sign) {
        const json& bodies = at(c, std::to_string(sign).c_str());
        if (!bodies.is_array()) continue;
        for (const json& b : bodies) signs[sign].push_back(text(b));
    }
    return signs;
}

}  // namespace web
