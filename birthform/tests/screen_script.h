// Driving the whole entry screen with scripted keys on the in-memory 25 x 80 screen: the
// cities, the keys of the form and of the entries typed one by one, and the screen texts.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "birthform/entry_screen.h"
#include "platform/screen/scripted_console.h"

namespace birthform::screen_script {

using platform::screen::Abandoned;
using platform::screen::CellBuffer;
using platform::screen::ScriptedConsole;

inline CityFile cities_from(const std::string& text) {
    CityFile file;
    std::istringstream in(text);
    EXPECT_EQ(file.read(in), "");
    return file;
}

// Cities 01 to n, named CITY01..., written in reverse order.
inline CityFile numbered_cities(int n) {
    std::string text;
    for (int i = n; i >= 1; --i) {
        char line[64];
        std::snprintf(line, sizeof line, "%02dCITY%02d         01000N07000E\n", i, i);
        text += line;
    }
    return cities_from(text);
}

inline const CityFile& three_cities() {
    static const CityFile file = cities_from(
        "17JAIPUR         02655N07547E\n"
        "05BANGALORE      01258N07736E\n"
        "09CHENNAI        01305N08016E\n");
    return file;
}

// Keys for the form: each field typed over, Tab between them, Enter at the end.
inline std::string form_keys(const std::string& name, const std::string& day,
                             const std::string& month, const std::string& year,
                             const std::string& hour, const std::string& minute,
                             const std::string& type) {
    return name + "\t" + day + "\t" + month + "\t" + year + "\t" + hour + "\t" + minute + "\t" +
           type + "\r";
}

// Keys for the place and coordinates typed one by one.
inline std::string by_hand(const std::string& place, const std::string& lat_deg,
                           const std::string& lat_min, const std::string& ns,
                           const std::string& long_deg, const std::string& long_min,
                           const std::string& ew) {
    return place + "\r" + lat_deg + "\r" + lat_min + "\r" + ns + "\r" + long_deg + "\r" + long_min +
           "\r" + ew + "\r";
}

struct Run {
    explicit Run(std::string script) : console(std::move(script)) {}
    ScriptedConsole console;
    CellBuffer screen;
    BirthRecord record;

    // Where each acceptance began, as "line,column".
    std::vector<std::string> ask_places() const {
        std::vector<std::string> out;
        for (const auto& a : console.asks) {
            out.push_back(std::to_string(a.line) + "," + std::to_string(a.column));
        }
        return out;
    }
};

inline std::unique_ptr<Run> run(const CityFile& cities, const std::string& script) {
    auto r = std::make_unique<Run>(script);
    enter_birth_data(r->console, r->screen, cities, r->record);
    EXPECT_TRUE(r->console.script_used_up());
    return r;
}

// One line of a screen text (1-based).
inline std::string line_of(const std::string& text, int line) {
    std::istringstream in(text);
    std::string s;
    for (int i = 0; i < line; ++i) std::getline(in, s);
    return s;
}

inline std::string columns(const std::string& text, int line, int column, int width) {
    std::string s = line_of(text, line);
    s.resize(80, ' ');
    return s.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
}

}  // namespace birthform::screen_script
