/*
 * Turns horo's JSON text into the plain rows and strings the pages show. Each reader parses the
 * text anew, so they share no parsed state and can be called in any order. Lookups go through at,
 * which answers with a null value for whatever is absent, and text and parts turn an unsuitable
 * type into an empty string; that is why chained lookups need no checks between the steps.
 */
#include "web/horo_json.h"

#include <cstdio>
#include <string_view>
#include <nlohmann/json.hpp>

namespace web {

namespace {

using nlohmann::json;

// The bodies in the order of the sheet's longitude table.
constexpr const char* kBodies[] = {"SURY", "CHAN", "KUJA", "BUDH", "GURU", "SUKR", "SANI",
                                   "RAHU", "KETU", "LAGN", "URAN", "NEPT", "PLUT", "GULI"};

// With exceptions off, malformed text gives a discarded value. That is not an object, so at finds
// nothing in it and the readers end with empty results.
json parse(const std::string& text) {
    return json::parse(text, nullptr, false);
}

// The result refers into j, so the parsed value must stay in a local while it is used. A miss
// refers to the static null, which outlives every call.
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

// An array of whole numbers ([23, 7, 22]) as D:MM:SS or D:MM.
std::string parts(const json& j, bool seconds) {
    if (!j.is_array()) return {};
    std::vector<int> v;
    for (const json& e : j) {
        // One unsuitable element empties the whole text. A body without "min", for example,
        // arrives from read_longitudes as a number and a null, and gets no longitude instead of
        // half of one.
        if (!e.is_number_integer()) return {};
        v.push_back(e.get<int>());
    }
    return sexagesimal(v, seconds);
}

Period period(const json& j) {
    return {text(at(j, "lord")), text(at(at(j, "end_date"), "date"))};
}

}  // namespace

std::string sexagesimal(const std::vector<int>& v, bool seconds) {
    // Too few parts give an empty text and surplus ones are ignored: {23, 7, 22} gives "23:07:22"
    // with seconds and "23:07" without.
    if (v.size() < (seconds ? 3u : 2u)) return {};
    char out[48];
    if (seconds) {
        std::snprintf(out, sizeof out, "%d:%02d:%02d", v[0], v[1], v[2]);
    } else {
        std::snprintf(out, sizeof out, "%d:%02d", v[0], v[1]);
    }
    return out;
}

bool is_json_object(const std::string& json_text) {
    return parse(json_text).is_object();
}

std::optional<Rejections> read_rejections(const std::string& json_text) {
    const json j = parse(json_text);
    const json& accepted = at(j, "accepted");
    // Only an explicit false counts as a refusal; a missing or non-boolean "accepted" gives
    // nullopt, as true does. A refusal without an "errors" array gives an empty list, which
    // callers must tell apart from nullopt.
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
    const json& input = at(j, "input");
    const json& time = at(j, "time");
    SheetHeader h;
    h.name = text(at(input, "name"));
    h.place = text(at(input, "place"));
    h.date = text(at(time, "ist_date"));
    h.time = text(at(time, "ist_time"));
    h.weekday = text(at(time, "weekday_name"));
    h.ayanamsa = parts(at(time, "ayanamsa_dms"), true);
    h.sunrise = parts(at(time, "sunrise_hm"), false);
    h.sunset = parts(at(time, "sunset_hm"), false);
    h.sidereal_time = parts(at(time, "sidereal_time_hms"), true);
    const json& moon = at(at(j, "bodies"), "CHAN");
    h.nakshatra = text(at(moon, "nakshatra_name"));
    h.pada = text(at(moon, "pada"));
    h.thithi = text(at(j, "thithi"));
    h.paksha = text(at(j, "paksha"));
    return h;
}

std::vector<LongitudeRow> read_longitudes(const std::string& json_text) {
    const json j = parse(json_text);
    const json& bodies = at(j, "bodies");
    // Uranus, Neptune, Pluto and Gulika only when the second option digit asks for them,
    // as on the sheet.
    const json& outer = at(at(j, "input"), "show_outer");
    const bool show_outer = outer.is_number_integer() && outer.get<int>() > 0;
    std::vector<LongitudeRow> rows;
    for (const char* name : kBodies) {
        // Relies on the order of kBodies: the ten bodies before URAN are shown regardless of the
        // option, and the break drops URAN and the three after it. The string_view makes this a
        // comparison of characters, not of pointers.
        if (!show_outer && std::string_view(name) == "URAN") break;  // the outer ones follow
        const json& b = at(bodies, name);
        if (!b.is_object()) continue;
        const json& retro = at(b, "retrograde");
        rows.push_back({name, parts(json::array({at(b, "deg"), at(b, "min")}), false),
                        text(at(b, "nakshatra_name")), text(at(b, "pada")), text(at(b, "ruler")),
                        retro.is_boolean() && retro.get<bool>()});
    }
    return rows;
}

std::vector<DasaRow> read_dasas(const std::string& json_text) {
    const json j = parse(json_text);
    std::vector<DasaRow> rows;
    const json& periods = at(at(j, "dasas"), "periods");
    if (!periods.is_array()) return rows;
    for (const json& d : periods) {
        DasaRow row{period(d), {}};
        const json& bhuktis = at(d, "bhuktis");
        // A period without a "bhuktis" array still gets its row, with an empty list.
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
    const json& c = at(at(j, "square_charts"), chart.c_str());
    if (!c.is_object()) return signs;
    for (const auto& [sign, bodies] : c.items()) {
        // Skipped before signs[sign] is reached, because that lookup would create an entry for a
        // sign without bodies.
        if (!bodies.is_array() || bodies.empty()) continue;
        for (const json& b : bodies) signs[sign].push_back(text(b));
    }
    return signs;
}

}  // namespace web
