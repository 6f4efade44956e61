// Arbitrary terminal bytes as the keys of birthform's form, on the in-memory screen, with a
// small fixed city file. The byte 0xFF is a pause (what ends a lone Esc); the end of the
// input is the terminal falling silent. The first byte says whether SCREEN.DAT already holds
// a record (bit 0); the rest are the keys.
// Checks, as the program ends: a record accepted by the form passed every check and is
// appended whole, after what was there; Esc (1), Ctrl-C (130) and the end of the keys
// leave SCREEN.DAT as it was (and no SCREEN.DAT when there was none); the end of the keys
// ends the program as a silent terminal does (status 2, "stopped sending keys").
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "birthform/birth_record.h"
#include "birthform/city_file.h"
#include "birthform/entry_screen.h"
#include "birthform/record_file.h"
#include "common/utf8.h"
#include "platform/screen/cells.h"
#include "platform/screen/form.h"
#include "platform/screen/scripted_console.h"

namespace {

namespace fs = std::filesystem;
using birthform::BirthRecord;
using birthform::Span;
namespace field = birthform::field;

constexpr std::size_t kMaxInput = 4096;

const char kCities[] =
    "17JAIPUR         02655N07547E\n"
    "05BANGALORE      01258N07736E\n"
    "09CHENNAI        01305N08016E\n"
    "00NOWHERE        09000S18000W\n";  // the limits: 90 00 S, 180 00 W

const char kEarlierRecord[] =
    "EARLIER                 MADRAS                  01305N08016E150819470000150819461830"
    "1\n";

[[noreturn]] void fault(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "birthform_keys: %s\n%s\n", what, detail.c_str());
    std::abort();
}

struct Workspace {
    std::string dir, screen_dat;
    birthform::CityFile cities;
    Workspace() {
        std::string tmpl = (fs::temp_directory_path() / "fuzz-birthform-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        screen_dat = dir + "/SCREEN.DAT";
        std::istringstream in(kCities);
        if (!cities.read(in).empty()) std::abort();
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};
Workspace* g_work = nullptr;
void remove_workspace() {
    delete g_work;
}

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool digits(std::string_view s) {
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int number(std::string_view s) {
    return std::stoi(std::string(s));
}

// A text field: whole UTF-8 characters, none of them a control, blanks after them.
bool whole_printable_characters(std::string_view field) {
    for (std::size_t at = 0; at < field.size();) {
        char32_t code = 0;
        const std::size_t n = suite::utf8::decode(field, at, code);
        if (n == 0 || code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) return false;
        at += n;
    }
    return true;
}

int month_length(int month, int year) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// What the checking passes promise of an accepted record, and the GMT fields 5 h 30 min
// behind the IST fields.
std::string record_fault(const BirthRecord& r) {
    const std::string_view text = r.text();
    if (!whole_printable_characters(r.get(field::name)) ||
        !whole_printable_characters(r.get(field::place)))
        return "a name or place that is not whole printable UTF-8 characters";
    if (!digits(text.substr(48, 5)) || !digits(text.substr(54, 5)) || !digits(text.substr(60, 25)))
        return "a numeric field with a non-digit";
    const int lat = number(r.get(field::lat_deg)), lat_min = number(r.get(field::lat_min));
    const int lon = number(r.get(field::long_deg)), lon_min = number(r.get(field::long_min));
    if (lat > 90 || (lat == 90 && lat_min > 0) || lon > 180 || (lon == 180 && lon_min > 0) ||
        lat_min > 59 || lon_min > 59)
        return "coordinates out of range";
    const char ns = r.get(field::lat_hemisphere)[0], ew = r.get(field::long_hemisphere)[0];
    if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) return "hemisphere";
    const int day = number(r.get(field::ist_day)), month = number(r.get(field::ist_month));
    const int year = number(r.get(field::ist_year));
    const int hour = number(r.get(field::ist_hour)), minute = number(r.get(field::ist_minute));
    if (month < 1 || month > 12 || day < 1 || day > month_length(month, year) || year < 1582 ||
        hour > 24 || (hour == 24 && minute > 0) || minute > 59)
        return "IST out of range";
    const char type = r.get(field::type)[0];
    if (type < '1' || type > '3') return "type";
    const int ist = hour * 60 + minute, gmt_expected = (ist - 330 + 1440) % 1440;
    const int gmt = number(r.get(field::gmt_hour)) * 60 + number(r.get(field::gmt_minute));
    if (gmt != gmt_expected) return "GMT time";
    const int gday = number(r.get(field::gmt_day)), gmonth = number(r.get(field::gmt_month));
    const int gyear = number(r.get(field::gmt_year));
    bool date_ok;
    if (ist >= 330)
        date_ok = gday == day && gmonth == month && gyear == year;
    else if (day != 1)
        date_ok = gday == day - 1 && gmonth == month && gyear == year;
    else if (month == 1)
        date_ok = gday == 31 && gmonth == 12 && gyear == year - 1;
    else
        date_ok = gday >= 28 && gday <= 31 && gmonth == month - 1 && gyear == year;
    if (!date_ok) return "GMT date";
    return {};
}

// The scripted console without the screen copy it keeps at every acceptance (the bulk of
// the time of a run): only the line where each acceptance began.
class KeyScript : public platform::screen::ScriptedConsole {
  public:
    using ScriptedConsole::ScriptedConsole;
    void accept_started(const platform::screen::Field& first,
                        const platform::screen::CellBuffer&) override {
        ask_lines.push_back(first.line);
    }
    std::vector<int> ask_lines;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_work = new Workspace;
    std::atexit(remove_workspace);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > kMaxInput) return 0;
    Workspace& w = *g_work;
    const bool earlier = data[0] & 1;
    if (earlier) {
        std::ofstream f(w.screen_dat, std::ios::binary | std::ios::trunc);
        f << kEarlierRecord;
    } else {
        unlink(w.screen_dat.c_str());
    }
    const std::string before = earlier ? kEarlierRecord : "";

    if (const std::string why = birthform::open_record_file(w.screen_dat.c_str()); !why.empty())
        fault("open_record_file", why);
    KeyScript console(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    platform::screen::CellBuffer screen;
    BirthRecord record;
    int status = 0;
    try {
        birthform::enter_birth_data(console, screen, w.cities, record);
    } catch (const platform::screen::Abandoned& a) {
        status = a.exit_status;
        if (status != platform::screen::kEscapeExitStatus &&
            status != platform::screen::kInterruptExitStatus)
            fault("undefined exit status", std::to_string(status));
    } catch (const platform::screen::ScriptExhausted&) {
        status = 2;  // the terminal stopped sending keys
    }

    if (std::getenv("FUZZ_SHOW_RUN"))  // replaying one input by hand
        std::fprintf(stderr, "status %d\n%s\n", status, std::string(record.text()).c_str());
    if (status == 0) {
        if (const std::string why = record_fault(record); !why.empty())
            fault(why.c_str(), std::string(record.text()));
        // A city picked by its code (the name asked next, not the place) brought its name and
        // coordinates, which are in range and so never asked again.
        if (console.ask_lines.size() >= 2 && console.ask_lines[1] == 5) {
            bool found = false;
            for (const auto& entry : w.cities.records()) {
                const std::string& city = entry.second;
                const std::string place = city.substr(2, 15) + std::string(9, ' ');
                found = found || (record.get(field::place) == place &&
                                  record.get(Span{48, 12}) == city.substr(17, 12));
            }
            if (!found) fault("a picked city not in the record", std::string(record.text()));
        }
        if (console.last_shown() != screen) fault("the review form was not shown");
        std::string shown = screen.row(5);
        std::string typed = "   Name:          " + std::string(record.get(field::name));
        shown.erase(shown.find_last_not_of(' ') + 1);
        typed.erase(typed.find_last_not_of(' ') + 1);
        if (shown != typed) fault("review form name", shown);
        if (const std::string why = birthform::append_record(record.text()); !why.empty())
            fault("append_record", why);
        const std::string now = slurp(w.screen_dat);
        if (now != before + std::string(record.text()) + "\n")
            fault("SCREEN.DAT after a record", now);
    } else {
        birthform::abandon_record_file();
        struct stat st {};
        const bool exists = stat(w.screen_dat.c_str(), &st) == 0;
        if (earlier ? slurp(w.screen_dat) != before : exists)
            fault("an abandoned run changed SCREEN.DAT");
    }
    return 0;
}
