/*
 * Decides whether a person's fields have the form the batch columns take, and builds a person from
 * a JSON body. person_from_json reports what cannot be turned into text, and check_person then
 * tests the text of each column against kRules, so a caller with a JSON body needs the rejections
 * of both. The tests look at form, not at meaning: the 31st of February passes here. Text is
 * quoted back to the user after its length and its bytes have been checked.
 */
#include "web/fields.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace web {

namespace {

// Compares with '0' to '9' directly, so a sign, a blank or a digit of another script fails and the
// locale plays no part.
bool digits(std::string_view s, std::size_t min, std::size_t max) {
    return s.size() >= min && s.size() <= max &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The word must be given in lower case, since the text alone is lowered. On false, rest is left
// untouched, and is_time relies on that.
bool ends_with_word(std::string_view s, std::string_view word, std::string_view& rest) {
    if (s.size() < word.size()) return false;
    const std::string_view tail = s.substr(s.size() - word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(tail[i])) != word[i]) return false;
    }
    rest = s.substr(0, s.size() - word.size());
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    return true;
}

// The length is tested first, which keeps the indexes and substr calls after it in range.
bool is_date(std::string_view s) {
    return s.size() == 10 && s[4] == '-' && s[7] == '-' && digits(s.substr(0, 4), 4, 4) &&
           digits(s.substr(5, 2), 2, 2) && digits(s.substr(8, 2), 2, 2);
}

// HH:MM or NN:VV nazhi (hours or nazhi of one or two digits).
bool is_time(std::string_view s) {
    // Starts as the whole text and is replaced when the suffix is found: "12:30 nazhi" leaves
    // "12:30", while "10:30" stays as it is.
    std::string_view clock = s;
    ends_with_word(s, "nazhi", clock);
    const std::size_t colon = clock.find(':');
    return colon != std::string_view::npos && digits(clock.substr(0, colon), 1, 2) &&
           digits(clock.substr(colon + 1), 2, 2);
}

// Decimal degrees with a sign or a suffix, or DD:MM with the suffix; hemispheres "NS" or "EW".
bool is_position(std::string_view s, std::string_view hemispheres) {
    // Whether a hemisphere letter was found and removed. It decides below between the two
    // notations: DD:MM needs the letter, and a sign is accepted only without it, so "-12.5" fits
    // but "-12.5S" and "13:05" do not.
    bool suffix = false;
    if (!s.empty() &&
        hemispheres.find(static_cast<char>(std::toupper(static_cast<unsigned char>(s.back())))) !=
            std::string_view::npos) {
        suffix = true;
        s.remove_suffix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    }
    if (const std::size_t colon = s.find(':'); colon != std::string_view::npos) {
        return suffix && digits(s.substr(0, colon), 1, 3) && digits(s.substr(colon + 1), 2, 2);
    }
    if (!suffix && !s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
    const std::size_t dot = s.find('.');
    if (dot == std::string_view::npos) return digits(s, 1, 3);
    // Digits are needed on both sides of the point: "13." and ".5" are refused.
    return digits(s.substr(0, dot), 1, 3) && digits(s.substr(dot + 1), 1, 15);
}

// What one column must satisfy. A null fits marks free text, which also gets the longer limit;
// reason is written to follow the quoted value in a sentence.
struct FormRule {
    const char* column;
    bool required;
    bool (*fits)(std::string_view);
    const char* reason;  // when it does not fit
};

// Rejections come out in this order. A column added to kColumns needs a row here too, or its value
// goes unchecked.
constexpr FormRule kRules[] = {
    {"name", true, nullptr, ""},
    {"place", false, nullptr, ""},
    {"date", true, is_date, "is not a date YYYY-MM-DD (for example 1947-08-15)"},
    {"time", true, is_time,
     "is not a time HH:MM (IST) nor NN:VV nazhi (for example 10:30 or 12:30 nazhi)"},
    {"latitude", true, [](std::string_view s) { return is_position(s, "NS"); },
     "is not a latitude: decimal degrees (13.08, -12.5, 13.08N) or DD:MM with N or S (13:05N)"},
    {"longitude", true, [](std::string_view s) { return is_position(s, "EW"); },
     "is not a longitude: decimal degrees (80.28, -0.5, 80.28E) or DD:MM with E or W (080:17E)"},
    {"options", false, [](std::string_view s) { return digits(s, 3, 3); },
     "is not three option digits (for example 000 or 310)"},
};

// An empty result means the value is not fit to be echoed, and callers word their message without
// it.
std::string shown(std::string_view value) {
    // The value as it goes back to the user: cut, and only when it is clean text.
    if (value.size() > kTextLimit || !is_clean_text(value)) return {};
    return std::string(value);
}

// The problem of one field, in words that name it or quote its value; empty when none.
std::string field_problem(const FormRule& rule, const std::string& value) {
    // The order of the tests matters: length and clean text come before the form, because the last
    // message quotes the value in full.
    const std::size_t limit = rule.fits == nullptr ? kTextLimit : kValueLimit;
    const std::string column = rule.column;
    if (value.size() > limit)
        return "the " + column + " is longer than " + std::to_string(limit) + " bytes";
    if (!is_clean_text(value))
        return "the " + column + " is not text: invalid UTF-8 or a control character";
    if (value.empty()) return rule.required ? "the " + column + " is required" : "";
    if (rule.fits != nullptr && !rule.fits(value)) return "\"" + value + "\" " + rule.reason;
    return {};
}

}  // namespace

bool is_clean_text(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Length of the sequence from its first byte. Continuation bytes and 0xC0 and 0xC1, which
        // could only start overlong forms, give 0.
        const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        if (n == 0 || c > 0xF4 || i + n > s.size()) return false;
        // Keeps the payload bits of the first byte: the mask is 0x1F, 0x0F or 0x07 for n of 2, 3
        // or 4. The bytes E0 AE 85 thus add up to 0xB85.
        unsigned code = c & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            code = (code << 6) | (t & 0x3F);
        }
        // Smallest code that needs n bytes. E0 80 80 decodes to 0, below 0x800, and is refused as
        // overlong; the same line drops surrogates and codes past 0x10FFFF.
        const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if (code >= 0x80 && code <= 0x9F) return false;  // C1 controls
        i += n;
    }
    return true;
}

bool is_column(std::string_view key) {
    return std::any_of(std::begin(kColumns), std::end(kColumns),
                       [&](const char* c) { return key == c; });
}

Rejections check_person(const Person& person) {
    Rejections out;
    for (const auto& [key, value] : person) {
        if (!is_column(key)) {
            const std::string k = shown(key);
            out.push_back({k, shown(value),
                           (k.empty() ? std::string("a key") : "\"" + k + "\"") +
                               " is not a column of the batch (name, place, date, time, latitude, "
                               "longitude, options)"});
        }
    }
    for (const FormRule& rule : kRules) {
        const auto it = person.find(rule.column);
        // A missing column is treated as an empty one: refused when required, accepted otherwise.
        const std::string value = it == person.end() ? std::string() : it->second;
        if (std::string reason = field_problem(rule, value); !reason.empty()) {
            out.push_back({rule.column, shown(value), std::move(reason)});
        }
    }
    return out;
}

Person person_from_json(const std::string& body, Rejections& rejections) {
    using nlohmann::json;
    Person person;
    // With exceptions off, a body that does not parse gives a discarded value, which is no object,
    // so the next test covers both cases.
    const json j = json::parse(body, nullptr, false);
    if (!j.is_object()) {
        rejections.push_back({"", "", "the body is not a JSON object of the batch columns"});
        return person;
    }
    for (const auto& [key, value] : j.items()) {
        const bool numeric = key == "latitude" || key == "longitude" || key == "options";
        if (value.is_string()) {
            person[key] = value.get<std::string>();
        } else if (!is_column(key)) {
            person[key] = value.dump();  // refused by check_person as no column
        } else if (numeric && value.is_number_integer() && key == "options") {
            // An unsigned number too large for long long turns negative here and is refused by the
            // same range test.
            const long long v = value.get<long long>();
            if (v < 0 || v > 999)
                rejections.push_back(
                    {key, value.dump(), value.dump() + " is not three option digits"});
            char digits3[8];
            // Restores the leading zeros a number cannot carry: 10 becomes "010". A refused number
            // is stored as "000", so check_person adds no second refusal for it.
            std::snprintf(digits3, sizeof digits3, "%03lld", v < 0 || v > 999 ? 0 : v);
            person[key] = digits3;
        } else if (numeric && value.is_number()) {
            person[key] = value.dump();
        } else {
            rejections.push_back(
                {shown(key), shown(value.dump()),
                 "the " + key + (numeric ? " must be text or a number" : " must be text")});
        }
    }
    return person;
}

}  // namespace web
