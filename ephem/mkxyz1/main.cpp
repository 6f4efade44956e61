// mkxyz1: writes XYZ1.DAT, the input record of ephem, for one instant and place.
//
//   mkxyz1 [--ist] [--lat DEG] [--lon DEG] YYYY-MM-DDTHH:MM[:SS]
//
// The instant is universal time, or Indian Standard Time (UT + 5h30m) with --ist; the year
// lies in 1600..2400 (the span of the theories' usefulness). --lat (north positive,
// -90 < lat < 90) and --lon (east positive, -180..180) give the place of the ascendant and
// midheaven, by default 0 and 0. XYZ1.DAT is written in the current directory, to a
// temporary file renamed into place when complete. Exit status: 0; 2 for bad arguments
// (with the usage text) or an output error.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ephem/mkxyz1/xyz1_record.h"
#include "fmtio/fmtio.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kOutputUnit = 8;

const char kUsage[] =
    "usage: mkxyz1 [--ist] [--lat DEG] [--lon DEG] YYYY-MM-DDTHH:MM[:SS]\n"
    "  Writes XYZ1.DAT (the input of ephem) in the current directory for the instant,\n"
    "  given in universal time, or in Indian Standard Time with --ist (years 1600-2400).\n"
    "  --lat DEG   latitude of the place, north positive, -90 < DEG < 90 (default 0)\n"
    "  --lon DEG   longitude of the place, east positive, -180..180 (default 0)\n";

int usage(const std::string& why) {
    std::fprintf(stderr, "mkxyz1: %s\n%s", why.c_str(), kUsage);
    return kExitUsage;
}

bool parse_number(const char* s, double lo, double hi, bool open, double& out) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    if (end == s || *end != '\0' || errno != 0 || !std::isfinite(v)) return false;
    if (open ? !(v > lo && v < hi) : !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

// Days from 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
long days_from_civil(long y, int m, int d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
void civil_from_days(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int days_in_month(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// Exactly N digits at s[pos..].
bool digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
    if (pos + n > s.size()) return false;
    out = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS, every field in range.
bool parse_instant(std::string_view s, mkxyz1::Instant& at) {
    if (s.size() != 16 && s.size() != 19) return false;
    if (s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':') return false;
    at.second = 0;
    if (!digits(s, 0, 4, at.year) || !digits(s, 5, 2, at.month) || !digits(s, 8, 2, at.day) ||
        !digits(s, 11, 2, at.hour) || !digits(s, 14, 2, at.minute))
        return false;
    if (s.size() == 19 && (s[16] != ':' || !digits(s, 17, 2, at.second))) return false;
    return at.month >= 1 && at.month <= 12 && at.day >= 1 &&
           at.day <= days_in_month(at.year, at.month) && at.hour <= 23 && at.minute <= 59 &&
           at.second <= 59;
}

}  // namespace

int main(int argc, char** argv) {
    mkxyz1::Instant at{};
    bool ist = false;
    const char* when = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--ist") {
            ist = true;
        } else if (arg == "--lat" || arg == "--lon") {
            if (i + 1 >= argc) return usage(std::string(arg) + " needs a value");
            const bool lat = arg == "--lat";
            double& v = lat ? at.lat_deg : at.lon_deg;
            if (!parse_number(argv[++i], lat ? -90 : -180, lat ? 90 : 180, lat, v))
                return usage(std::string("bad ") + (lat ? "latitude" : "longitude") + " '" +
                             argv[i] + "'");
        } else if (!arg.empty() && arg[0] == '-') {
            return usage("unknown option '" + std::string(arg) + "'");
        } else if (when) {
            return usage("more than one instant given");
        } else {
            when = argv[i];
        }
    }
    if (!when) return usage("no instant given");
    if (!parse_instant(when, at)) return usage(std::string("bad instant '") + when + "'");
    if (at.year < 1600 || at.year > 2400) return usage("the year must lie in 1600..2400");
    at.label = std::string(when) + (ist ? " IST" : " UT");

    if (ist) {
        // Indian Standard Time is UT + 5h30m.
        at.zone_hours = 5.5;
        long minutes =
            days_from_civil(at.year, at.month, at.day) * 1440 + at.hour * 60 + at.minute - 330;
        const long day = (minutes >= 0 ? minutes : minutes - 1439) / 1440;
        minutes -= day * 1440;
        civil_from_days(day, at.year, at.month, at.day);
        at.hour = static_cast<int>(minutes / 60);
        at.minute = static_cast<int>(minutes % 60);
    }

    const mkxyz1::Xyz1Record rec = mkxyz1::make_xyz1(at);
    return fmtio::run_main([&rec] {
        // The reader's format, with the name line written as six text cells.
        static const fmtio::Format format(
            "(1X,I1/,1X,I2/,1X,I2/,1X,I4/,1X,I2/,1X,I2/,               10(1X,E16.8/),"
            "34(1X,D28.16/),1X,6A4)");
        fmtio::ItemList items;
        for (const std::int32_t& v : rec.ints) items.add(v);
        for (const float& v : rec.reals) items.add(v);
        for (const double& v : rec.doubles) items.add(v);
        fmtio::TextCell name[6];
        for (int k = 0; k < 6; ++k)
            name[k] = fmtio::TextCell::of(std::string_view(rec.name + 4 * k, 4));
        for (const fmtio::TextCell& c : name) items.add(c);
        fmtio::open_unit(kOutputUnit, "XYZ1.DAT");
        fmtio::write_items(kOutputUnit, format, items);
        fmtio::close_unit(kOutputUnit);
        return 0;
    });
}
