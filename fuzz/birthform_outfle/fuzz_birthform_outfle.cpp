// Arbitrary bytes as the city file OUTFLE. The reader either refuses the file with the
// number of the line at fault and holds no city, or holds one well-formed record for every
// line that is not blank, each under its own code. A file it takes is then used as the
// program uses it: the city list drawn beside the form, and the first city picked by its
// code.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "birthform/birth_record.h"
#include "birthform/city_file.h"
#include "birthform/entry_screen.h"
#include "platform/screen/cells.h"
#include "platform/screen/scripted_console.h"

namespace {

using birthform::city_field;
using birthform::CityFile;
namespace city = birthform::city;

constexpr std::size_t kMaxInput = 4096;

[[noreturn]] void fault(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "birthform_outfle: %s\n%s\n", what, detail.c_str());
    std::abort();
}

bool digits(std::string_view s) {
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool well_formed(const std::string& r) {
    if (r.size() != static_cast<std::size_t>(birthform::kCityRecordLength)) return false;
    for (const char c : r)
        if (c < 0x20 || c >= 0x7F) return false;
    const char ns = r[22], ew = r[28];
    return digits(r.substr(0, 2)) && digits(r.substr(17, 5)) && digits(r.substr(23, 5)) &&
           (ns == 'N' || ns == 'S') && (ew == 'E' || ew == 'W');
}

// Lines with something other than blanks and tabs (the ones the reader must take or refuse).
std::size_t lines_with_text(std::string_view text, std::size_t& lines) {
    std::size_t with_text = 0;
    lines = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lines;
        if (line.find_first_not_of(" \t") != std::string_view::npos) ++with_text;
        start = end + 1;
    }
    return with_text;
}

// The list as show_city_list draws it: cities in key order down column 43 ("!" before
// each), then down column 62, 24 to a column.
void check_city_list(const CityFile& cities) {
    platform::screen::CellBuffer screen;
    birthform::show_city_list(screen, cities);
    auto it = cities.records().begin();
    for (int slot = 0; slot < 48; ++slot) {
        const int line = slot % 24 + 1;
        const int column = slot < 24 ? 43 : 62;
        std::string want = slot < 24 ? "!" : "";
        if (it != cities.records().end()) {
            want += it->second.substr(0, 2) + " " + it->second.substr(2, 15);
            ++it;
        } else {
            want += std::string(18, ' ');
        }
        const std::string got =
            screen.row(line).substr(static_cast<std::size_t>(column - 1), want.size());
        if (got != want) fault("city list", "line " + std::to_string(line) + ": '" + got + "'");
    }
}

// Picks the first city by its code: its place and coordinates fill the record.
void check_pick(const CityFile& cities) {
    const std::string& first = cities.records().begin()->second;
    platform::screen::ScriptedConsole console(first.substr(0, 2) + "\r");
    platform::screen::CellBuffer screen;
    birthform::BirthRecord record;
    try {
        birthform::enter_birth_data(console, screen, cities, record);
        fault("the form was accepted without keys");
    } catch (const platform::screen::ScriptExhausted&) {
    }
    const std::string place(record.get(birthform::field::place));
    const std::string coords(record.get(birthform::Span{48, 12}));
    if (place != first.substr(2, 15) + std::string(9, ' ') || coords != first.substr(17, 12))
        fault("picked city", "'" + place + "' '" + coords + "' from '" + first + "'");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    CityFile cities;
    const std::string why = cities.read(in);
    std::size_t lines = 0;
    const std::size_t expected = lines_with_text(text, lines);
    if (!why.empty()) {
        // "line N: ..." with N a line of the file.
        if (!cities.records().empty()) fault("a refused file left cities", why);
        if (why.rfind("line ", 0) != 0) fault("refusal without its line", why);
        const std::size_t colon = why.find(": ");
        const std::string number = why.substr(5, colon == std::string::npos ? 0 : colon - 5);
        if (colon == std::string::npos || number.empty() || !digits(number) || number.size() > 6 ||
            std::stoul(number) < 1 || std::stoul(number) > lines || why.size() == colon + 2)
            fault("refusal without its line", why);
        return 0;
    }
    if (cities.records().size() != expected) fault("a line went missing", text);
    for (const auto& [code, record] : cities.records()) {
        if (!well_formed(record)) fault("malformed record", record);
        if (code != std::stoi(record.substr(0, 2))) fault("record under the wrong code", record);
        if (cities.find(code) != &record) fault("find");
    }
    check_city_list(cities);
    if (!cities.records().empty()) check_pick(cities);
    return 0;
}
