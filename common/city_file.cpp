/*
 * Loads a city file into a map keyed by city code and gives up the whole file at the first line
 * that does not fit. read passes each non-blank line to layout_fault, whose empty answer means the
 * line is good; only then is the code converted and the line stored. A refusal or a read error
 * empties the map again, so find returns null for every code until a later read succeeds.
 */
#include "common/city_file.h"

#include <algorithm>

namespace cities {

namespace {

bool all_digits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Spans count from 0 and the messages count columns from 1: {17, 3} becomes "columns 18-20" and
// {22, 1} becomes "column 23".
std::string columns(Span s) {
    const int first = s.offset + 1;
    const int last = s.offset + s.width;
    return first == last ? "column " + std::to_string(first)
                         : "columns " + std::to_string(first) + "-" + std::to_string(last);
}

// What is wrong with a line, or an empty text.
std::string layout_fault(const std::string& line) {
    // The length has to be tested first: every field below is cut out at a fixed offset, which a
    // shorter line might not reach.
    if (line.size() != static_cast<std::size_t>(kCityRecordLength)) {
        return "a city record has " + std::to_string(kCityRecordLength) +
               " characters, this line has " + std::to_string(line.size());
    }
    struct DigitField {
        Span span;
        const char* what;
    };
    static constexpr DigitField digit_fields[] = {
        {city::code, "the city code"},
        {city::lat_deg, "the latitude degrees"},
        {city::lat_min, "the latitude minutes"},
        {city::long_deg, "the longitude degrees"},
        {city::long_min, "the longitude minutes"},
    };
    for (const DigitField& f : digit_fields) {
        if (!all_digits(city_field(line, f.span))) {
            return std::string(f.what) + " (" + columns(f.span) + ") must be " +
                   std::to_string(f.span.width) + " digits";
        }
    }
    const std::string_view name = city_field(line, city::name);
    // Bytes of 0x80 and above fail this test whether char is signed or not, so an accepted name is
    // plain ASCII with one byte per column.
    if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
        return "the city name (" + columns(city::name) + ") must be printable characters";
    }
    const char ns = city_field(line, city::lat_hemisphere)[0];
    if (ns != 'N' && ns != 'S') return "column 23 must be N or S";
    const char ew = city_field(line, city::long_hemisphere)[0];
    if (ew != 'E' && ew != 'W') return "column 29 must be E or W";
    return {};
}

}  // namespace

std::string CityFile::read(std::istream& in) {
    // A second read on the same object starts afresh instead of adding to the earlier cities.
    records_.clear();
    std::map<int, int> line_of_code;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Must come before the length test, or a line ending in CR LF would count 30 characters.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        std::string fault = layout_fault(line);
        if (fault.empty()) {
            // layout_fault has found two digits here, so stoi cannot throw; "07" is stored under
            // key 7.
            const int code = std::stoi(std::string(city_field(line, city::code)));
            // emplace leaves an existing entry alone, so for a repeated code it->second is still
            // the line of its first use.
            const auto [it, fresh] = line_of_code.emplace(code, number);
            if (fresh) {
                records_.emplace(code, line);
                continue;
            }
            fault = "city code " + std::string(city_field(line, city::code)) +
                    " is already used on line " + std::to_string(it->second);
        }
        records_.clear();
        return "line " + std::to_string(number) + ": " + fault;
    }
    // getline ends the loop both at the end of the file and on a failure; only bad() tells a
    // device error from a normal end.
    if (in.bad()) {
        records_.clear();
        return "read error after line " + std::to_string(number);
    }
    return {};
}

// The pointer leads into the map and is dead after the next read, which clears it.
const std::string* CityFile::find(int code) const {
    const auto it = records_.find(code);
    return it == records_.end() ? nullptr : &it->second;
}

}  // namespace cities
