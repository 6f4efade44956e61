/*
 * Takes the query string of the web form to a person in the batch columns, and back to a query
 * string. parse_query splits and decodes, form_values keeps the known fields, and person_from_form
 * joins the typed parts into columns. In that last step later sources depend on earlier ones: the
 * typed place and coordinates come first, the city fills what is still empty, and batch columns in
 * the query overwrite the result. Values of the wrong form are mostly passed on for check_person
 * to refuse.
 */
#include "web/form_input.h"

#include <algorithm>
#include <cctype>

#include "web/fields.h"

namespace web {

namespace {

// The fields form_values lets through and form_query writes, in the order they are written. A new
// form field has to be listed here to reach either.
constexpr const char* kFormFields[] = {"name",    "place",    "city",      "lat_deg",   "lat_min",
                                       "lat_hem", "long_deg", "long_min",  "long_hem",  "day",
                                       "month",   "year",     "time_kind", "hour",      "minute",
                                       "nazhi",   "vinadi",   "layout",    "outer",     "ayanamsa",
                                       "date",    "time",     "latitude",  "longitude", "options"};

std::string get(const FormValues& f, const char* key) {
    const auto it = f.find(key);
    return it == f.end() ? std::string() : it->second;
}

bool digits(const std::string& s, std::size_t min, std::size_t max) {
    return s.size() >= min && s.size() <= max &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Pads a single digit; an empty text stays empty and longer ones are unchanged.
std::string two(const std::string& s) {
    return s.size() == 1 ? "0" + s : s;
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return std::string(s);
}

// A latitude or longitude from degrees, minutes and hemisphere; empty when all are empty.
std::string position(const std::string& deg, const std::string& min, const std::string& hem) {
    // The hemisphere alone does not count as input, since hemisphere() supplies one even when
    // nothing was typed.
    if (deg.empty() && min.empty()) return {};
    // Without minutes the degrees may be decimal: "13.08" and "N" give "13.08N". With minutes,
    // "13", "5" and "N" give "13:05N".
    if (min.empty()) return deg + hem;
    return deg + ":" + two(min) + hem;
}

// Accepts exactly one of the allowed letters; anything else becomes the first of them, so N or E
// is the default.
std::string hemisphere(const FormValues& f, const char* key, const char* allowed) {
    const std::string h = get(f, key);
    return h.size() == 1 && std::string(allowed).find(h[0]) != std::string::npos
               ? h
               : std::string(1, allowed[0]);
}

void date_and_time(const FormValues& f, Person& p, Rejections& r) {
    const std::string day = get(f, "day"), month = get(f, "month"), year = get(f, "year");
    // With all three parts empty no date is set and nothing is reported here; check_person then
    // says it is required. A partly filled date is reported at once.
    if (!(day + month + year).empty()) {
        if (digits(day, 1, 2) && digits(month, 1, 2) && digits(year, 4, 4)) {
            p["date"] = year + "-" + two(month) + "-" + two(day);
        } else {
            r.push_back({"date", day + "." + month + "." + year,
                         "the day and the month are numbers of one or two digits, the year of four "
                         "digits"});
        }
    }
    const bool nazhi = get(f, "time_kind") == "nazhi";
    // Reads the pair of the chosen kind alone, so numbers left in the other pair are ignored. "9"
    // and "5" give "09:05"; "12" and "30" as nazhi give "12:30 nazhi".
    const std::string a = get(f, nazhi ? "nazhi" : "hour"), b = get(f, nazhi ? "vinadi" : "minute");
    if ((a + b).empty()) return;
    if (digits(a, 1, 2) && digits(b, 1, 2)) {
        p["time"] = two(a) + ":" + two(b) + (nazhi ? " nazhi" : "");
    } else {
        r.push_back({"time", a + ":" + b,
                     nazhi ? "the nazhi and the vinadi are numbers of one or two digits"
                           : "the hour and the minute are numbers of one or two digits"});
    }
}

void from_city(const FormValues& f, const cities::CityFile& cities, Person& p, Rejections& r) {
    const std::string code = get(f, "city");
    if (code.empty()) return;
    // The digits test comes before stoi, which would throw on text without a number; two digits
    // cannot overflow.
    const std::string* record = digits(code, 1, 2) ? cities.find(std::stoi(code)) : nullptr;
    if (record == nullptr) {
        const std::string shown = is_clean_text(code) && code.size() < 8 ? code : "";
        r.push_back({"place", shown, "\"" + shown + "\" is not a code of the city list"});
        return;
    }
    using cities::city_field;
    namespace city = cities::city;
    // Place, latitude and longitude are filled one by one, so typed text stays and the city
    // completes the rest.
    if (p["place"].empty()) p["place"] = trimmed(city_field(*record, city::name));
    if (p["latitude"].empty()) {
        p["latitude"] = std::string(city_field(*record, city::lat_deg)) + ":" +
                        std::string(city_field(*record, city::lat_min)) +
                        std::string(city_field(*record, city::lat_hemisphere));
    }
    if (p["longitude"].empty()) {
        p["longitude"] = std::string(city_field(*record, city::long_deg)) + ":" +
                         std::string(city_field(*record, city::long_min)) +
                         std::string(city_field(*record, city::long_hemisphere));
    }
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decoded(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            // A percent sign without two hex digits after it is kept as it stands. The decoded
            // bytes may be anything, including control characters; is_clean_text judges them
            // later.
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hex_digit(s[i + 1]) >= 0 &&
                   hex_digit(s[i + 2]) >= 0) {
            out += static_cast<char>(hex_digit(s[i + 1]) * 16 + hex_digit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

Query parse_query(std::string_view query) {
    Query q;
    while (!query.empty()) {
        // Splitting comes before decoding, so an encoded %26 or %3D stays inside its value. Only
        // the first '=' divides: "a=b=c" is a with "b=c".
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        q.emplace(decoded(pair.substr(0, eq)),
                  eq == std::string_view::npos ? "" : decoded(pair.substr(eq + 1)));
    }
    return q;
}

FormValues form_values(const Query& query) {
    FormValues f;
    for (const char* key : kFormFields) {
        // A multimap keeps equal keys in order of insertion, so lower_bound finds the one that
        // came first in the query.
        const auto it = query.lower_bound(key);  // the first of the key's values
        if (it != query.end() && it->first == key) f[key] = it->second;
    }
    return f;
}

Person person_from_form(const FormValues& f, const cities::CityFile& cities, Rejections& r) {
    Person p;
    p["name"] = get(f, "name");
    p["place"] = get(f, "place");
    p["latitude"] = position(get(f, "lat_deg"), get(f, "lat_min"), hemisphere(f, "lat_hem", "NS"));
    p["longitude"] =
        position(get(f, "long_deg"), get(f, "long_min"), hemisphere(f, "long_hem", "EW"));
    // Has no effect on the place or the coordinates; from_city below does need those set already,
    // as it tests them for being empty.
    date_and_time(f, p, r);
    from_city(f, cities, p, r);
    const std::string layout = get(f, "layout"), outer = get(f, "outer"),
                      ayanamsa = get(f, "ayanamsa");
    // One digit from each control: layout "3" with outer "1" and no ayanamsa gives "310". What is
    // not recognized counts as 0.
    p["options"] = (digits(layout, 1, 1) ? layout : "0") + (outer == "1" ? "1" : "0") +
                   (ayanamsa == "1" ? "1" : "0");
    for (const char* column : {"date", "time", "latitude", "longitude", "options"}) {
        // Tests presence, not content: a batch column given empty also replaces what the parts
        // made.
        if (f.count(column)) p[column] = get(f, column);
    }
    return p;
}

std::string url_encode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Goes by unsigned char because isalnum must not get a negative value and the shift must give
    // an index from 0 to 15. The byte 0xC3 becomes "%C3".
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace web

namespace web {

// Fields present but empty are written too, as "place=", so that form_values gives back the same
// map, except for unknown fields.
std::string form_query(const FormValues& form) {
    std::string out;
    for (const char* key : kFormFields) {
        const auto it = form.find(key);
        if (it == form.end()) continue;
        out += (out.empty() ? "" : "&") + std::string(key) + "=" + url_encode(it->second);
    }
    return out;
}

}  // namespace web
