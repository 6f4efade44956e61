// A stand-in for `horo --batch - --json - --pdf FILE --svg DIR`, for horo-web's tests (see
// README.md). Values are made up from the input, not computed.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// Reads a CSV header and one record from standard input and answers with JSON on standard output,
// plus a print file and, if asked, a PDF and SVG charts. The record is first looked at for a name
// that asks for bad behaviour, then checked, and a refused one ends with status 4 before any file
// is written. For an accepted record the made-up values come from a hash of the record line and
// from its own fields, so the same record gives the same sheet on each run. The tables here are
// indexed by position, so their order and length matter to the arithmetic below.
constexpr const char* kBodies[] = {"SURY", "CHAN", "KUJA", "BUDH", "GURU", "SUKR", "SANI",
                                   "RAHU", "KETU", "LAGN", "URAN", "NEPT", "PLUT", "GULI"};
constexpr const char* kStars[] = {
    "ASWINI",   "BHARANI",  "KRITHIKA", "ROHINI",   "MRIGASIR", "ARUDRA",   "PUNARVAS",
    "PUSHYAMI", "ASLESHA",  "MAKHA",    "PUBBA",    "UTTARA",   "HASTHA",   "CHITRA",
    "SWATHI",   "VISAKHA",  "ANURADHA", "JYESHTA",  "MOOLA",    "POORVASH", "UTTARASH",
    "SRAVANA",  "DHANISHT", "SATABHIS", "POORVABH", "UTTARABH", "REVATHI"};
// The nine lords repeat three times over the 27 stars, so a star's ruler is its index modulo 9.
// The dasa periods step through the same cycle.
constexpr const char* kLords[] = {"KETU", "SUKR", "SURY", "CHAN", "KUJA",
                                  "RAHU", "GURU", "SANI", "BUDH"};
constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// One CSV record of quoted or plain fields.
std::vector<std::string> csv_fields(const std::string& line) {
    // Starting with one empty field means an empty line gives one empty field, and a trailing
    // comma gives an empty last one.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A doubled quote inside quotes stands for one quote, and must be tried before the branch
        // that ends the quoting: "A ""B""",C gives the fields A "B" and C.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            out.back() += c, ++i;
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            out.emplace_back();
        else if (c != '\r' || quoted)
            out.back() += c;
    }
    return out;
}

// Text without leading digits counts as 0. The start must not lie beyond the end of the string, or
// substr throws; the date's length is checked before the calls for that reason.
int number(const std::string& s, std::size_t from, std::size_t n) {
    return std::atoi(s.substr(from, n).c_str());
}

// A few of the dialogue's checks, enough for the tests of the refusals.
ordered_json errors_of(std::map<std::string, std::string>& p) {
    // Made an array at once so that a record without faults prints [] and not null.
    ordered_json errors = ordered_json::array();
    auto refuse = [&](const char* field, const std::string& reason) {
        // Looking up a missing field adds it to the map with an empty value, which is why the map
        // is not const.
        errors.push_back({{"field", field}, {"value", p[field]}, {"reason", reason}});
    };
    const std::string& d = p["date"];
    if (d.size() != 10) {
        refuse("date", "is not a date YYYY-MM-DD");
    } else {
        const int year = number(d, 0, 4), month = number(d, 5, 2), day = number(d, 8, 2);
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // The month is checked first because it indexes the table of days. The year comes last, so
        // 2010-02-30 is refused for its day and not for its year.
        if (month < 1 || month > 12)
            refuse("date", std::to_string(month) + " is not a month (1-12)");
        else if (day < 1 || day > days[month - 1])
            refuse("date", std::to_string(day) + " is not a day of " + kMonths[month - 1] + " " +
                               std::to_string(year));
        else if (year < 1800 || year > 2000)
            refuse("date", std::to_string(year) + " is outside 1800-2000");
    }
    const std::string& t = p["time"];
    // Only the leading number is read, so 24:00 is refused as 24. A time in nazhi is let through,
    // as its count may pass 23.
    if (t.find("nazhi") == std::string::npos && std::atoi(t.c_str()) > 23)
        refuse("time", std::to_string(std::atoi(t.c_str())) + " is beyond 23 hours");
    // Sign and minutes play no part: -67 is refused like 67N, while 66:30N counts as 66 and
    // passes.
    const int lat = std::abs(std::atoi(p["latitude"].c_str()));
    if (lat > 66) refuse("latitude", std::to_string(lat) + " is beyond 66 degrees");
    return errors;
}

unsigned long hash_of(const std::string& s) {
    unsigned long h = 5381;
    // Unsigned arithmetic wraps on overflow, so a long record is no problem. The cast keeps bytes
    // above 127 from being added as negative numbers where char is signed.
    for (char c : s) h = h * 33 + static_cast<unsigned char>(c);
    return h;
}

constexpr const char* kSigns[] = {"MESHA", "RISHABA", "MITHUNA", "KATAKA", "SIMHA",  "KANYA",
                                  "THULA", "VRICHIKA", "DHANUS", "MAKARA", "KUMBHA", "MEENA"};

// Makes nine periods of seven years, each with nine bhuktis dated in the period's first year. For
// 1947 the first period ends 1954-04-06 and its bhuktis run from 1947-01-10 to 1947-09-10. The
// month stays a single digit, so the fixed leading 0 is enough.
ordered_json dasas_of(unsigned long h, int year) {
    ordered_json periods = ordered_json::array();
    for (int k = 0; k < 9; ++k) {
        ordered_json d = {{"lord", kLords[(h + k) % 9]},
                          {"end_date", {{"date", std::to_string(year + 7 * (k + 1)) + "-04-06"}}}};
        for (int b = 0; b < 9; ++b) {
            d["bhuktis"].push_back({{"lord", kLords[(h + k + b) % 9]},
                                    {"end_date", {{"date", std::to_string(year + 7 * k) + "-0" +
                                                               std::to_string(b + 1) + "-10"}}}});
        }
        periods.push_back(d);
    }
    return {{"periods", periods}};
}

// The keys of horo's JSON that horo-web reads (schema/horo.schema.json), values made up.
ordered_json sheet_of(std::map<std::string, std::string>& p, unsigned long h) {
    ordered_json j;
    const int m = static_cast<int>(h % 60);
    j["time"] = {{"ist_date", p["date"]},
                 {"ist_time", p["time"].substr(0, 5)},
                 {"weekday_name", std::vector<std::string>{"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY",
                                                           "THURSDAY", "FRIDAY", "SATURDAY"}[h % 7]},
                 {"ayanamsa_dms", {22 + static_cast<int>(h % 2), m, (m * 7) % 60}},
                 {"sunrise_hm", {5 + static_cast<int>(h % 2), m, 0}},
                 {"sunset_hm", {17 + static_cast<int>(h % 2), (m * 3) % 60, 0}},
                 {"sidereal_time_hms", {static_cast<int>(h % 24), m, (m * 11) % 60}}};
    j["thithi"] = 1 + static_cast<int>(h % 15);
    j["paksha"] = h % 2 ? "KRISHNA" : "SUKLA";
    // The first option digit decides whether there is a bhava chart: 310 gives one, while 000 or
    // no options give none.
    const bool bhava = !p["options"].empty() && p["options"][0] != '0';
    ordered_json bodies, rasi, navamsa, house;
    // Every sign gets a list even if no body falls in it, because svg_of looks up all twelve in a
    // const object, where a missing key is not allowed. It also fixes the order of the signs in
    // the output.
    for (const char* s : kSigns) rasi[s] = navamsa[s] = house[s] = ordered_json::array();
    for (int i = 0; i < 14; ++i) {
        // The remainder keeps the longitude from 0.00 to 359.99, so the star index stays below 27
        // and the sign index below 12. With 123.45 the body stands at 123 degrees 27 minutes, star
        // 9 is MAKHA, its pada is 37 % 4 + 1 = 2 and its ruler KETU; the rasi sign is index 4,
        // SIMHA, and the navamsa sign 37 % 12 = 1, RISHABA.
        const double lon = static_cast<double>((h / (i + 1) + 3137u * i) % 36000) / 100.0;
        const int star = static_cast<int>(lon * 3 / 40);
        bodies[kBodies[i]] = {{"deg", static_cast<int>(lon)},
                              {"min", static_cast<int>((lon - static_cast<int>(lon)) * 60)},
                              {"nakshatra_name", kStars[star]},
                              {"pada", static_cast<int>(lon * 12 / 40) % 4 + 1},
                              {"ruler", kLords[star % 9]},
                              {"retrograde", i >= 2 && i <= 6 && (h >> i) % 3 == 0}};
        rasi[kSigns[static_cast<int>(lon / 30)]].push_back(kBodies[i]);
        navamsa[kSigns[static_cast<int>(lon * 9 / 30) % 12]].push_back(kBodies[i]);
        house[kSigns[(static_cast<int>(lon / 30) + static_cast<int>(h % 12)) % 12]].push_back(kBodies[i]);
    }
    j["bodies"] = bodies;
    j["square_charts"] = {{"rasi", rasi}, {"navamsa", navamsa}};
    if (bhava) j["square_charts"]["bhava"] = house;
    j["dasas"] = dasas_of(h, std::atoi(p["date"].c_str()));
    return j;
}

std::string svg_of(const std::string& title, const ordered_json& signs) {
    // These must match the spelling in kSigns, as they are the keys of the chart being drawn.
    static const char* names[] = {"MESHA", "RISHABA",  "MITHUNA", "KATAKA", "SIMHA",  "KANYA",
                                  "THULA", "VRICHIKA", "DHANUS",  "MAKARA", "KUMBHA", "MEENA"};
    // The signs go clockwise round the edge of a four by four grid of 80-unit cells, with MESHA in
    // the second cell of the top row. The middle four cells are left for the title.
    static const int row[] = {0, 0, 0, 1, 2, 3, 3, 3, 3, 2, 1, 0},
                     col[] = {1, 2, 3, 3, 3, 3, 2, 1, 0, 0, 0, 0};
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "width=\"320\" height=\"320\" viewBox=\"0 0 320 320\" role=\"img\">\n<title>" +
        title +
        "</title>\n<rect width=\"320\" height=\"320\" fill=\"#fff\" stroke=\"#000\"/>\n<g "
        "fill=\"#000\">\n";
    for (int s = 1; s <= 12; ++s) {
        out += "<g class=\"sign\" data-sign=\"" + std::to_string(s) + "\" data-name=\"" +
               names[s - 1] + "\">\n";
        int line = 0;
        for (const auto& b : signs[names[s - 1]]) {
            // Bodies in one sign stack 12 units apart: the second one in KATAKA, row 1 and column
            // 3, lands at x 246 and y 108.
            out += "<text class=\"body\" x=\"" + std::to_string(col[s - 1] * 80 + 6) + "\" y=\"" +
                   std::to_string(row[s - 1] * 80 + 16 + 12 * line++) +
                   "\" font-size=\"11\"><tspan class=\"name\">" + b.get<std::string>() +
                   "</tspan></text>\n";
        }
        out += "</g>\n";
    }
    return out + "<text class=\"title\" x=\"130\" y=\"165\">" + title + "</text>\n</g>\n</svg>\n";
}

void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void misbehave(std::map<std::string, std::string>& p) {
    const std::string& name = p["name"];
    if (name == "FAKE SLEEP") std::this_thread::sleep_for(std::chrono::seconds(60));
    if (name == "FAKE CRASH") std::abort();
    // Status 0 goes with the bad output, so the caller can notice the trouble only by reading the
    // text.
    if (name == "FAKE GARBAGE") std::cout << "this is not JSON\n", std::exit(0);
    if (name == "FAKE FLOOD")
        for (;;) std::cout << std::string(65536, 'x') << std::flush;
    // The file named after the process id shows that this run has begun and is waiting; it goes
    // once a file called release appears. Runs with the same place share a directory and are
    // released together.
    if (name == "FAKE HOLD") {
        const fs::path dir = fs::path(FAKE_HORO_HOLD_ROOT) / p["place"];
        fs::create_directories(dir);
        write_file(dir / std::to_string(getpid()), "");
        while (!fs::exists(dir / "release"))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        fs::remove(dir / std::to_string(getpid()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            std::cout << "usage: horo [--batch FILE] [--json FILE] [--pdf FILE] [--svg DIR] (a "
                         "stand-in)\n";
            return 0;
        }
        // Every option but --help takes a value, so one left at the end is a usage error with
        // status 2.
        if (i + 1 >= argc) return 2;
        opt[a] = argv[++i];
    }
    if (opt["--batch"] != "-" || opt["--json"] != "-") return 2;
    std::string header_line, record_line;
    std::getline(std::cin, header_line);
    std::getline(std::cin, record_line);
    const std::vector<std::string> columns = csv_fields(header_line),
                                   values = csv_fields(record_line);
    std::map<std::string, std::string> p;
    for (std::size_t i = 0; i < columns.size() && i < values.size(); ++i) p[columns[i]] = values[i];
    misbehave(p);
    ordered_json j;
    // Copied before the checks, whose lookups may add empty fields that were not in the record.
    j["input"] = p;
    ordered_json errors = errors_of(p);
    j["accepted"] = errors.empty();
    j["errors"] = errors;
    if (!errors.empty()) {
        std::cout << j.dump() << '\n';
        return 4;
    }
    const unsigned long h = hash_of(record_line);
    j.update(sheet_of(p, h));
    const char* printer = std::getenv("HORO_PRINTER");
    write_file(printer ? printer : "LPT1.PRN", "                         HOROSCOPE OF " +
                                                   p["name"] + "\n\nDATE OF BIRTH : " + p["date"] +
                                                   " " + j["time"]["weekday_name"].get<std::string>() + "\n\f");
    if (opt.count("--pdf")) write_file(opt["--pdf"], "%PDF-1.4\n% fake horo\n%%EOF\n");
    if (opt.count("--svg")) {
        fs::create_directories(opt["--svg"]);
        // Following the charts in the JSON keeps files and sheet in step: a bhava drawing appears
        // only when the sheet has that chart.
        for (const auto& [chart, signs] : j["square_charts"].items()) {
            std::string title = chart;
            for (char& c : title)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            write_file(fs::path(opt["--svg"]) / ("0001-" + chart + ".svg"), svg_of(title, signs));
        }
    }
    // The JSON goes out after the files are written, so a caller that has read it can look for
    // them.
    std::cout << j.dump() << '\n';
    return 0;
}
